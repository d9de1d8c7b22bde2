/*
 * Turns a JSON settings file, and catalogue addresses as a person writes them, into checked
 * values. readServiceSettings fills a copy of the caller's settings and assigns it back after the
 * last check, so a refusal half-way leaves the caller's values alone. A catalogue value goes
 * through catalogueAddress, which keeps an https address as given and brings a local file, named
 * by path or by file address, to one normalised file address. pathOfFileAddress and fileAddressOf
 * are the decoding and encoding halves of that step.
 */
#include "engine/services/ServiceSettings.h"

#include <cctype>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/files/RegularFile.h"

namespace kd {

namespace {

std::string lowerScheme(std::string_view address) {
    const auto colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string s(address.substr(0, colon));
    for (char& c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return std::isalpha(static_cast<unsigned char>(s[0])) ? s : std::string();
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The status follows symbolic links, so a link to a regular file passes. A lookup that fails for
// another reason, such as a directory that may not be searched, is also reported as a missing
// file.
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

std::string fileAddressOf(const std::filesystem::path& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (char c : path.string()) {
        // Bytes, not characters, are encoded, and a plain char may be negative: without the cast
        // the shift below could index before the table. '#' is 0x23, so it becomes "%23"; a
        // two-byte UTF-8 letter becomes two escapes.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

std::optional<std::filesystem::path> pathOfFileAddress(std::string_view address) {
    // The scheme test also proves that four letters and a colon are there, so substr(4, 3) cannot
    // throw; once "://" matches, neither can substr(7).
    if (lowerScheme(address) != "file" || address.substr(4, 3) != "://") return std::nullopt;
    std::string_view rest = address.substr(7);
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    rest = rest.substr(slash);
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        // A query or fragment ends the path. A '?' or '#' that belongs to a file name has to
        // arrive as %3F or %23, which is how fileAddressOf writes it.
        if (c == '?' || c == '#') break;
        if (c == '%') {
            // Both digits must still be inside the text: in "/a%4" the '%' is at 2 and the size is
            // 4, so 2 + 2 >= 4 refuses it.
            if (i + 2 >= rest.size()) return std::nullopt;
            const int hi = hexValue(rest[i + 1]), lo = hexValue(rest[i + 2]);
            if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;  // no NUL in a path
            path += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            path += c;
        }
    }
    return std::filesystem::path(path);
}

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
    const std::string scheme = lowerScheme(given);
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
    // A file name with an early colon falls in here too: "a:b.xml" is refused as scheme "a", while
    // "./a:b.xml" has no valid scheme and goes on as a path.
    if (!scheme.empty() && given.find('/') > given.find(':')) {
        // A scheme before any slash: an address, not a path, and not one we fetch.
        why = "\"" + scheme + "\" addresses are not read";
        return std::nullopt;
    }
    std::error_code ec;
    // A relative path is resolved against the process's current directory, also when it comes from
    // a settings file kept elsewhere.
    const std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(given), ec);
    if (ec) {
        why = "cannot make " + std::string(given) + " an absolute path: " + ec.message();
        return std::nullopt;
    }
    if (!isRegularFile(path, why)) return std::nullopt;
    return fileAddressOf(path.lexically_normal());
}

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
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, tested
    // next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "settings: " + file.string() + " is not a JSON object; the defaults stand";
        return false;
    }
    // The table below points into this copy, so values read before a bad key are dropped with it
    // on an early return.
    ServiceSettings s = settings;
    struct Field {
        const char* key;
        std::string* value;
    };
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
        if (!known) {
            why = "settings: unknown key \"" + key + "\" in " + file.string() + "; the defaults stand";
            return false;
        }
    }
    // Checked only when the file names a catalogue: the default is empty and would be refused,
    // whereas an empty text written in the file is an error.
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
