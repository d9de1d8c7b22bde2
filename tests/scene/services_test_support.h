#pragma once
// Shared by the outside-services scene tests: an engine with the doubles of every outside service,
// the start scene and the menu of the game, and a stand-in arena.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/start/StartScenes.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/OutsideServices.h"
#include "engine/services/ServiceDoubles.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/Interfacelinks.h"
#include "game/interface/UIcontrol.h"
#include "game/match/Gamemanager.h"
#include "game/progression/Database.h"
#include "game/services/AdManager.h"
#include "game/services/RatePopHandler.h"
#include "game/services/ServiceSettings.h"

namespace kdtest {

// A screen that asks for videos and takes its reward through "WatchVideoSuccess", as the result
// screens, the reward popup and the roster entries do.
class Askingscreen : public kd::ComponentOf<Askingscreen> {
public:
    bool Isvideowatched = false;
    int rewards = 0;
    void Ask() {
        Isvideowatched = false;
        if (AdManager* ads = AdManager::Instance()) ads->ShowRewarded(*this);
    }
    bool receive(std::string_view op) override {
        if (op != "WatchVideoSuccess") return false;
        Isvideowatched = true;
        ++rewards;
        return true;
    }
};

struct ServicesFixture : ::testing::Test {
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kCatalogue = "https://cdn.example/promo/Apps.xml";

    std::unique_ptr<kd::Engine> engine;
    kd::OutsideServices* services = nullptr;
    kd::doubles::FakeAdProvider* ads = nullptr;
    kd::doubles::FakeHttpClient* http = nullptr;
    kd::doubles::FakeImageDecoder* images = nullptr;
    kd::doubles::RecordingLinkOpener* links = nullptr;
    kd::doubles::MemoryReminders* reminders = nullptr;
    kd::doubles::FakeAnalytics* analytics = nullptr;
    kd::log::Capture log;

    void SetUp() override {
        log.clear();
        engine = std::make_unique<kd::Engine>();
        engine->addSubsystem<kd::Tweens>();
        engine->random().seed(7);
        services = &kd::OutsideServices::of(*engine);
        kd::serviceSettings(*engine).catalogueUrl = kCatalogue;
        kd::serviceSettings(*engine).packageId = "org.kickduel.test";
        kd::serviceSettings(*engine).adUnitId = "unit-test";
        auto own = [](auto& slot, auto p) {
            auto* raw = p.get();
            slot = std::move(p);
            return raw;
        };
        ads = own(services->ads, std::make_unique<kd::doubles::FakeAdProvider>());
        http = own(services->http, std::make_unique<kd::doubles::FakeHttpClient>());
        images = own(services->images, std::make_unique<kd::doubles::FakeImageDecoder>());
        links = own(services->links, std::make_unique<kd::doubles::RecordingLinkOpener>());
        reminders = own(services->reminders, std::make_unique<kd::doubles::MemoryReminders>());
        analytics = own(services->analytics, std::make_unique<kd::doubles::FakeAnalytics>());
        kd::content::registerStartScenes(*engine);
    }
    void TearDown() override { engine.reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }
    // Steps until the active scene is `name`, at most `limit` seconds of game time; false if never.
    bool until(const std::string& name, float limit) {
        for (float t = 0.0f; t < limit; t += kFrame) {
            if (engine->activeSceneName() == name) return true;
            engine->step(kFrame);
        }
        return engine->activeSceneName() == name;
    }
    kd::SceneObject* shown(const std::string& name) const { return engine->find(name); }
    static bool on(const kd::Ref<kd::SceneObject>& o) { return o && o->activeInTree(); }
    static bool on(const kd::SceneObject* o) { return o && o->activeInTree(); }
    static bool click(kd::SceneObject* o) {
        kd::Button* b = o ? o->findComponent<kd::Button>() : nullptr;
        return b && b->click();
    }
};

// Thirteen children of one app, with the positions given overriding the defaults.
inline std::string catalogueApp(std::initializer_list<std::pair<int, std::string>> values) {
    std::string v[13] = {"https://apps.example/menu",
                         "menu.png",
                         "1",
                         "5",
                         "Rate us!",
                         "",
                         "1",
                         "https://apps.example/one",
                         "one.png",
                         "https://apps.example/two",
                         "two.png",
                         "https://apps.example/three",
                         "three.png"};
    for (const auto& [at, text] : values) v[at] = text;
    std::string s = "<app>";
    for (int i = 0; i < 13; ++i) s += "<p" + std::to_string(i) + ">" + v[i] + "</p" + std::to_string(i) + ">";
    return s + "</app>";
}

inline std::string catalogue(const std::string& apps) {
    return "<?xml version=\"1.0\"?>\n<apps>\n" + apps + "\n</apps>\n";
}

// The header of a PNG of the given size (enough for the checks and the test decoder).
inline std::string pngOf(unsigned w, unsigned h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (unsigned x : {w, h})
        for (int s = 24; s >= 0; s -= 8) b += char((x >> s) & 0xff);
    return b + std::string("\x08\x06\0\0\0", 5);
}

}  // namespace kdtest
