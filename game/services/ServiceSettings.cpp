#include "game/services/ServiceSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

namespace kd {

namespace {
struct SettingsHolder : Subsystem {
    ServiceSettings settings;
};
}  // namespace

ServiceSettings& serviceSettings(Engine& engine) {
    if (auto* held = engine.subsystem<SettingsHolder>()) return held->settings;
    return engine.addSubsystem<SettingsHolder>().settings;
}

const ServiceSettings* findServiceSettings(const Engine& engine) {
    const auto* held = engine.subsystem<SettingsHolder>();
    return held ? &held->settings : nullptr;
}

const ServiceSettings& currentServiceSettings(const Engine& engine) {
    static const ServiceSettings defaults;
    const ServiceSettings* found = findServiceSettings(engine);
    return found ? *found : defaults;
}

bool readServiceSettings(const std::filesystem::path& file, ServiceSettings& settings, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "settings: cannot read " + file.string() + "; the defaults stand";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "settings: " + file.string() + " is not a JSON object; the defaults stand";
        return false;
    }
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
    settings = s;
    return true;
}

}  // namespace kd
