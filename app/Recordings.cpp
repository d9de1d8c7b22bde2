#include "app/Recordings.h"

#include "engine/access/Accessibility.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "kickduel/Version.h"

namespace kd::app {

std::string buildName() {
    return std::string("kickduel ") + kVersion;
}

Recording recordingOf(const Options& o, Engine& engine, const ServiceSettings& s,
                      const std::string& bundledCatalogue) {
    Recording r;
    r.build = buildName();
    r.seed = o.seed.value_or(Random::kDefaultSeed);
    r.options.emplace_back("mode", o.headless ? "headless" : "window");
    if (o.scene) r.options.emplace_back("scene", *o.scene);
    r.options.emplace_back("autoplay", o.autoplay ? "on" : "off");
    if (o.matches) r.options.emplace_back("matches", std::to_string(*o.matches));
    r.options.emplace_back("ad_unit_id", s.adUnitId);
    r.options.emplace_back("package_id", s.packageId);
    // The bundled catalogue is named as such: its file address differs from one install to the next.
    if (s.catalogueUrl != bundledCatalogue) r.options.emplace_back("catalogue", s.catalogueUrl);
    r.options.emplace_back("test_device_id", s.testDeviceId);
    r.options.emplace_back("test_ads", s.testMode ? "on" : "off");
    r.options.emplace_back("store_page", s.storePage);
    r.options.emplace_back("store_scheme", s.storeScheme);
    r.options.emplace_back("prefers_reduced_motion",
                           Accessibility::of(engine).systemPrefersReducedMotion() ? "on" : "off");
    r.progress = engine.store().entries();
    return r;
}

bool replayOptions(const Recording& r, Options& o, std::string& why) {
    static constexpr const char* known[] = {
        "mode",      "scene",          "autoplay", "matches",    "ad_unit_id",   "package_id",
        "catalogue", "test_device_id", "test_ads", "store_page", "store_scheme", "prefers_reduced_motion"};
    for (const auto& [name, value] : r.options) {
        bool ok = false;
        for (const char* k : known) ok = ok || name == k;
        if (!ok) {
            why = "the recording asks for an option this build does not know: " + name;
            return false;
        }
    }
    o.seed = r.seed;
    o.scene = r.option("scene");
    // The recorded input plays; the bot only watches.
    o.autoplay = false;
    o.adUnit = r.option("ad_unit_id");
    o.package = r.option("package_id");
    o.catalogue = r.option("catalogue");
    o.testDevice = r.option("test_device_id");
    o.storePage = r.option("store_page");
    o.storeScheme = r.option("store_scheme");
    if (const auto t = r.option("test_ads")) o.testAds = *t == "on";
    // A recording from before the setting knew no preference: off.
    o.prefersReducedMotion = r.option("prefers_reduced_motion") == std::optional<std::string>("on");
    o.replaySettings = true;
    // A window's replay opens at the size the recorded run had when it began, so the picture is laid
    // out as the recorded game was (the game itself always follows the recorded size).
    if (!o.headless && !o.window)
        for (const Recording::TimedEvent& e : r.events) {
            if (e.frame > 0) break;
            const int w = static_cast<int>(e.event.at.x), h = static_cast<int>(e.event.at.y);
            if (e.event.kind == InputEvent::Kind::Screen && w >= kMinWindowSide && h >= kMinWindowSide &&
                w <= kMaxWindowSide && h <= kMaxWindowSide)
                o.window = WindowSize{w, h};
        }
    return true;
}

}  // namespace kd::app
