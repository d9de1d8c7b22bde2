#pragma once
// Shared by the match-interface scene tests: an arena with the real interface, the real match
// director and two stand-in fighters that do what the interface needs of a fighter (health, death,
// boosts, revive) and record the rest; a stand-in ad manager; and helpers to step time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/interface/MatchInterface.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/Interfacelinks.h"
#include "game/interface/Settingspage.h"
#include "game/interface/Tutorial.h"
#include "game/interface/UIcontrol.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"
#include "game/progression/Database.h"
#include "game/services/AdManager.h"
#include "game/sound/Gamesoundmanager.h"

namespace kdtest {

constexpr float kFrame = 1.0f / 60.0f;

// Counts what the interface asks of the ad manager; a video "loads" when the test says so.
class FakeAdManager : public kd::ComponentOf<FakeAdManager, AdManager> {
public:
    int shown = 0;
    int miniads = 0;
    int rates = 0;
    void ShowRewarded() override { ++shown; }
    void Callminiad() override { ++miniads; }
    void Hideminiad() override { ++adnum; }
    void Callnextscene() override {}
    void RateUS() override { ++rates; }

    // The reward routing: by the interface's request code, one flag of the interface.
    static void earnReward() {
        UIcontrol* ui = UIcontrol::Obj.get();
        if (!ui) return;
        ui->Grantrequestedreward();
    }
};

// A fighter as far as the interface is concerned: it binds its half of the display like the real
// ones, takes damage through the base rules, and records boosts and revives.
class Standin : public kd::ComponentOf<Standin, Basescript> {
public:
    bool isPlayer = true;
    int powerAttacks = 0;
    int powerDefences = 0;
    int revives = 0;
    int deaths = 0;

    void CHeckhealthvalue(int damage) override {
        Basescript::CHeckhealthvalue(damage);
        if (UIcontrol* ui = UIcontrol::Obj.get()) {
            if (isPlayer)
                ui->CheckPlayerhealthbar(Healthbarscalevalue, damage);
            else
                ui->CheckAIPlayerhealthbar(Healthbarscalevalue, damage);
        }
    }
    void OnDeadmethod() override {
        ++deaths;
        Gamemanager::Stopchecking = true;
        if (UIcontrol* ui = UIcontrol::Obj.get()) ui->HideplayersHealthsetups();
    }
    void Resetplayer() override {
        ++revives;
        Basescript::Resetplayer();
    }
    void CheckDistancebetweenopponent() override {}
    void Stopplayermovement() override {}
    void CheckHitanim() override {}
    void EnablePowerattack() override { ++powerAttacks; }
    void EnablePowerdefense() override { ++powerDefences; }

protected:
    void onFirstFrame() override {
        Gamemanager* gm = Gamemanager::Instance();
        if (gm) (isPlayer ? gm->Player : gm->AIplayer) = this;
        Initialze();
        if (UIcontrol* ui = UIcontrol::Obj.get()) {
            Healthfillimg = isPlayer ? ui->Playerhealthbar : ui->AIplayerhealthbar;
            Healthvaluetext = isPlayer ? ui->Playerhealthtext : ui->AIplayerheathtext;
            showNumber(Healthvaluetext, Healthvalue);
        }
        CHeckhealthvalue(0);
    }
};

struct ArenaOptions {
    int level = 1;
    int coins = 0;
    bool ads = true;
    bool fighters = true;
    int playerHealth = 100;
    int rivalHealth = 100;
    bool sounds = false;        // a game sound manager with its four sources and nine timed clips
    bool directorLast = false;  // the interface made before the director, not after
};

struct InterfaceArena : ::testing::Test {
    std::unique_ptr<kd::Engine> engine;
    kd::content::MatchInterface mi;
    UIcontrol* ui = nullptr;
    Gamemanager* gm = nullptr;
    Standin* player = nullptr;
    Standin* rival = nullptr;
    FakeAdManager* ads = nullptr;
    Gamesoundmanager* sounds = nullptr;
    std::vector<kd::AudioSource*> sources;  // music, claps, jingles, click
    std::vector<kd::AudioClipPtr> clips;

    void TearDown() override { engine.reset(); }

    // A fresh engine whose store already holds the given progress; the arena is not built yet.
    void freshEngine(const ArenaOptions& o) {
        engine = std::make_unique<kd::Engine>();
        engine->addSubsystem<kd::Tweens>();
        engine->random().seed(7);
        Database::SetLevelsnumber(o.level);
        Database::SetTotalcoins(o.coins);
    }

    void buildArena(const ArenaOptions& o = {}) {
        if (!engine) freshEngine(o);
        if (o.ads) ads = &engine->createObject("Admanager").attach<FakeAdManager>();
        if (o.sounds) addSounds();
        auto director = [&] { gm = &engine->createObject("Gamemanager").attach<Gamemanager>(); };
        if (!o.directorLast) director();
        mi = kd::content::buildMatchInterface(*engine);
        ui = mi.ui;
        if (o.directorLast) director();
        if (o.fighters) {
            player = &addFighter("Player", true, o.playerHealth);
            rival = &addFighter("Rival", false, o.rivalHealth);
        }
    }

    void addSounds() {
        kd::SceneObject& obj = engine->createObject("BgsoundManager");
        sounds = &obj.attach<Gamesoundmanager>();
        for (int i = 0; i < 4; ++i) {
            sources.push_back(&engine->createObject("Source", &obj).attach<kd::AudioSource>());
            sounds->Allaudiosources.push_back(sources.back());
        }
        for (int i = 0; i < 9; ++i) {
            auto c = std::make_shared<kd::AudioClip>();
            c->name = "clip" + std::to_string(i);
            c->lengthSeconds = 30.0f;
            clips.push_back(c);
            sounds->Allclips.push_back(c);
        }
    }
    // Whether `source` (0 music, 1 claps, 2 jingles) is playing clip `index`.
    bool playing(int source, int index) const {
        const kd::AudioSource* s = sources.at(static_cast<std::size_t>(source));
        return s->isPlaying() && s->clip == clips.at(static_cast<std::size_t>(index));
    }

    Standin& addFighter(const std::string& name, bool isPlayer, int health) {
        Standin& f = engine->createObject(name).attach<Standin>();
        f.isPlayer = isPlayer;
        f.Healthvalue = health;
        return f;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }

    static bool shown(const kd::Ref<kd::SceneObject>& o) { return o && o->activeInTree(); }
    static std::string text(const kd::Ref<kd::Text>& t) { return t ? t->text : std::string("<none>"); }
};

}  // namespace kdtest
