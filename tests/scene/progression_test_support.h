#pragma once
// Shared by the progression scene tests and the play-through: the game's real content installed in
// an engine with a store in memory, an ad manager that records what it is asked (no video ever
// plays by itself: a test grants a reward by setting the asking screen's flag, as the routing
// would), and helpers to enter a level, step time, play a match out with the autoplay bot and
// press the controls of the screens.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Install.h"
#include "drivers/autoplay/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/Interfacelinks.h"
#include "game/interface/UIcontrol.h"
#include "game/match/AIplayercontroller.h"
#include "game/match/AIproperty.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"
#include "game/match/Playercontroller.h"
#include "game/progression/Characterscontainer.h"
#include "game/progression/Characterunlock.h"
#include "game/progression/Characterupgradepopup.h"
#include "game/progression/Database.h"
#include "game/progression/Levelcompletescript.h"
#include "game/progression/Leveldatahandler.h"
#include "game/progression/Levelfailscript.h"
#include "game/progression/LoadingPage.h"
#include "game/progression/Themeappearancecontroller.h"
#include "game/services/AdManager.h"

namespace progtest {

inline constexpr float kFrame = 1.0f / 60.0f;

class RecordingAds : public kd::ComponentOf<RecordingAds, AdManager> {
public:
    int videosAsked = 0;
    int miniadsHidden = 0;
    void ShowRewarded() override { ++videosAsked; }
    void Callminiad() override {}
    void Hideminiad() override { ++miniadsHidden; }
    void Callnextscene() override {}
    void RateUS() override {}

protected:
    void onCreated() override { _instance = this; }  // the test's manager, whatever an earlier test left
};

struct Game : ::testing::Test {
    std::unique_ptr<kd::Engine> engine;
    RecordingAds* ads = nullptr;

    void SetUp() override {
        engine = std::make_unique<kd::Engine>();
        engine->random().seed(11);
        kd::content::install(*engine);
        kd::SceneObject& adObject = engine->createObject("AdManager");
        adObject.keepAcrossScenes();
        ads = &adObject.attach<RecordingAds>();
    }
    void TearDown() override { engine.reset(); }

    // The arena of `level` with the store as it is, started and one frame in.
    void enter(int level) {
        Database::SetLevelsnumber(level);
        engine->changeSceneNow("Theme" + std::to_string(Database::Getthemenumber()));
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }
    // Steps until `done` holds or `limit` game seconds have passed; whether it held.
    bool until(const std::function<bool()>& done, float limit = 120.0f) {
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            if (done()) return true;
            engine->step(kFrame);
        }
        return done();
    }

    // Plays the match out with the bot until it is decided; the bot does not touch the result
    // screens after that. Whether the player won.
    bool playOut() {
        kd::drivers::Autoplay bot(*engine);
        const bool decided = until(
            [&] {
                Gamemanager* gm = Gamemanager::Instance();
                const bool over = Gamemanager::Stopchecking && gm && gm->Player && gm->AIplayer &&
                                  (gm->Player->Isdead || gm->AIplayer->Isdead);
                if (!over) {
                    bot.beforeFrame();
                    bot.afterFrame();
                }
                return over;
            },
            600.0f);
        EXPECT_TRUE(decided) << "the match was not decided";
        Gamemanager* gm = Gamemanager::Instance();
        return gm && gm->AIplayer && gm->AIplayer->Isdead;
    }

    // After a press that loads an arena: steps until the new arena's director is up. Whether it came.
    bool nextArena(float limit = 2.0f) {
        const Gamemanager* old = Gamemanager::Instance();
        const bool came =
            until([old] { return Gamemanager::Instance() && Gamemanager::Instance() != old; }, limit);
        frames(1);
        return came;
    }

    // Lets the bot play until `done` holds (it also leaves no screen: `done` should come first).
    bool playUntil(const std::function<bool()>& done, float limit = 300.0f) {
        kd::drivers::Autoplay bot(*engine);
        return until(
            [&] {
                if (done()) return true;
                bot.beforeFrame();
                bot.afterFrame();
                return false;
            },
            limit);
    }

    // Wins the current match quickly: the opponent is one kick from the floor.
    void winMatch() {
        until([] {
            Gamemanager* gm = Gamemanager::Instance();
            return gm && gm->AIplayer && gm->Player;
        });
        Gamemanager::Instance()->AIplayer->Healthvalue = 1;
        ASSERT_TRUE(playOut());
    }
    // Until the level-complete screen is up.
    void reachLevelComplete() {
        winMatch();
        ASSERT_TRUE(until([] { return shown(Levelcompletescript::instance.get()); }, 10.0f));
    }

    template <class T>
    static bool shown(const T* screen) {
        return screen && screen->object().activeInTree();
    }
    static bool shown(const kd::Ref<kd::SceneObject>& o) { return o && o->activeInTree(); }

    // Presses a control the way the event system would: its click, if it can be used.
    static bool click(kd::SceneObject* control) {
        kd::Button* b = control ? control->findComponent<kd::Button>() : nullptr;
        return b && b->click();
    }
    static kd::SceneObject* child(kd::SceneObject& root, const std::string& name) {
        return root.findChild(name);
    }

    // The player fighters of the scene, active or not.
    std::vector<Playercontroller*> playerFighters() const {
        std::vector<Playercontroller*> out;
        for (const auto& o : engine->objects())
            if (!o->destroyed())
                if (auto* p = o->findComponent<Playercontroller>()) out.push_back(p);
        return out;
    }
};

}  // namespace progtest
