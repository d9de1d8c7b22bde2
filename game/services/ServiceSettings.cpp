/*
 * Holds the service settings as a subsystem of the engine and fills them from a JSON file. Code
 * that changes settings uses the accessor that creates the holder; readers use the two that take a
 * const engine and never create one. Reading a file is all or nothing: values are gathered in a
 * copy, a catalogue address is checked and brought to one form, and only then does the copy
 * replace the caller's settings.
 */
#include "game/services/ServiceSettings.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"
#include "engine/files/RegularFile.h"
#include "engine/services/FileAddress.h"

namespace kd {

namespace {

struct SettingsHolder : Subsystem {
    ServiceSettings settings;
};

// Asks through an error code, so a file system failure becomes a reason in `why` and not an
// exception. The status follows symbolic links, so a link to a regular file passes.
bool isRegularFile(const std::filesystem::path& p, std::string& why) {
    std::error_code ec;
    const auto status = std::filesystem::status(p, ec);
    if (ec || !std::filesystem::exists(status)) {
        why = "there is no file " + p.string();
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = p.string() + " is not a regular file";
        return false;
    }
    return true;
}

}  // namespace

// The first call adds the holder, so the reference can be written to at once.
ServiceSettings& serviceSettings(Engine& engine) {
    if (auto* held = engine.subsystem<SettingsHolder>()) return held->settings;
    return engine.addSubsystem<SettingsHolder>().settings;
}

// Gives nullptr until something has created the holder.
const ServiceSettings* findServiceSettings(const Engine& engine) {
    const auto* held = engine.subsystem<SettingsHolder>();
    return held ? &held->settings : nullptr;
}

const ServiceSettings& currentServiceSettings(const Engine& engine) {
    // Static, so the returned reference stays valid after the call; it is shared by every engine
    // without a holder.
    static const ServiceSettings defaults;
    const ServiceSettings* found = findServiceSettings(engine);
    return found ? *found : defaults;
}

// Accepts an https address as given, or a file address or plain path that names an existing
// regular file; both local forms come back as a file address. On refusal `why` holds the reason.
std::optional<std::string> catalogueAddress(std::string_view given, std::string& why) {
    if (given.empty()) {
        why = "it is empty";
        return std::nullopt;
    }
    for (char c : given) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            why = "it holds a control character";
            return std::nullopt;
        }
    }
    const std::string scheme = addressScheme(given);
    if (scheme == "https") {
        if (given.find(' ') != std::string_view::npos) {
            why = "it holds a blank";
            return std::nullopt;
        }
        const std::string_view rest = given.substr(6);
        const std::string_view authority = rest.substr(0, rest.find_first_of("/?#", 2));
        if (rest.substr(0, 2) != "//" || authority.size() <= 2 || authority[2] == ':' ||
            authority.find('@') != std::string_view::npos) {
            why = "the https address has no plain host";
            return std::nullopt;
        }
        return std::string(given);
    }
    if (scheme == "file") {
        const auto path = pathOfFileAddress(given);
        if (!path) {
            why = "the file address names no absolute path on this machine";
            return std::nullopt;
        }
        if (!isRegularFile(*path, why)) return std::nullopt;
        return fileAddressOf(path->lexically_normal());
    }
    // With no slash at all, find gives npos, which is larger than any position, so a scheme
    // without slashes is refused too.
    if (!scheme.empty() && given.find('/') > given.find(':')) {
        // A scheme before any slash: an address, not a path, and not one we fetch.
        why = "\"" + scheme + "\" addresses are not read";
        return std::nullopt;
    }
    std::error_code ec;
    // A relative path is resolved against the current directory now, so a later change of
    // directory does not alter the result.
    const std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(given), ec);
    if (ec) {
        why = "cannot make " + std::string(given) + " an absolute path: " + ec.message();
        return std::nullopt;
    }
    if (!isRegularFile(path, why)) return std::nullopt;
    return fileAddressOf(path.lexically_normal());
}

// A missing file counts as success and leaves the settings as they were. `why` is written only
// when the result is false.
bool readServiceSettings(const std::filesystem::path& file, ServiceSettings& settings, std::string& why) {
    std::string text;
    std::string failure;
    switch (readRegularFile(file, kMaxServiceSettingsBytes, text, failure)) {
        case FileRead::Missing:
            return true;
        case FileRead::Refused:
            why = "settings: " + failure + "; the defaults stand";
            return false;
        case FileRead::Read:
            break;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value, tested next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "settings: " + file.string() + " is not a JSON object; the defaults stand";
        return false;
    }
    // Starts from the caller's values, so a key absent from the file keeps its present value, and
    // an early return drops whatever was already read.
    ServiceSettings s = settings;
    struct Field {
        const char* key;
        std::string* value;
    };
    // The pointers lead into the copy `s`, not into the caller's settings.
    const Field texts[] = {{"ad_unit_id", &s.adUnitId},    {"package_id", &s.packageId},
                           {"catalogue", &s.catalogueUrl}, {"test_device_id", &s.testDeviceId},
                           {"store_page", &s.storePage},   {"store_scheme", &s.storeScheme}};
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const Field& f : texts) {
            if (key != f.key) continue;
            known = true;
            if (!value.is_string()) {
                why = "settings: \"" + key + "\" in " + file.string() + " must be a text; the defaults stand";
                return false;
            }
            *f.value = value.get<std::string>();
        }
        if (key == "test_ads") {
            known = true;
            if (!value.is_boolean()) {
                why = "settings: \"test_ads\" in " + file.string() +
                      " must be true or false; the defaults stand";
                return false;
            }
            s.testMode = value.get<bool>();
        }
        // One unknown key refuses the whole file, so a misspelt "test_ad" is reported and not
        // silently passed over.
        if (!known) {
            why = "settings: unknown key \"" + key + "\" in " + file.string() + "; the defaults stand";
            return false;
        }
    }
    // Checked only when this file names a catalogue; an address already in the settings is kept
    // untouched.
    if (j.contains("catalogue")) {
        std::string refused;
        const auto address = catalogueAddress(s.catalogueUrl, refused);
        if (!address) {
            why = "settings: \"catalogue\" in " + file.string() + " is not usable (" + refused +
                  "); the defaults stand";
            return false;
        }
        s.catalogueUrl = *address;
    }
    settings = s;
    return true;
}

}  // namespace kd
