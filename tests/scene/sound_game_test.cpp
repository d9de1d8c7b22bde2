// The game sound manager and the button feedback, on the "BgsoundManager" template: start-up, the
// music switch (every source but the button one), claps that never queue, a knock-out cheer that
// always plays, the crowd's answers and its hush, jingles that replace what their source plays and
// fade the music, the looping level-complete jingle, the click under the sound switch and the
// press punch.
#include "tests/scene/sound_test_support.h"

#include "engine/ui/Button.h"
#include "game/sound/Buttonsoundscript.h"
#include "game/sound/Gamesoundmanager.h"
#include "game/sound/Menusounds.h"

namespace soundtest {
namespace {

struct GameSounds : SoundScene {
    Gamesoundmanager* manager = nullptr;

    void make(const char* music = "On", const char* sound = "On") {
        Database::SetGetMusictatus(music);
        Database::SetGetSoundstatus(sound);
        kd::SceneObject* o = engine->spawn(kd::content::kBgsoundManagerTemplate);
        ASSERT_TRUE(o);
        manager = o->findComponent<Gamesoundmanager>();
        ASSERT_TRUE(manager);
        ASSERT_EQ(manager->Allaudiosources.size(), 5u);
        ASSERT_EQ(manager->Allclips.size(), 13u);
        for (const auto& c : manager->Allclips) ASSERT_TRUE(c);
    }
    kd::AudioSource& src(int i) { return *manager->Allaudiosources[static_cast<std::size_t>(i)]; }
    kd::AudioClipPtr clip(int i) { return manager->Allclips[static_cast<std::size_t>(i)]; }
    std::vector<bool> mutes() {
        std::vector<bool> m;
        for (int i = 0; i < 5; ++i) m.push_back(src(i).mute);
        return m;
    }
};

TEST_F(GameSounds, FirstFrameStartsTheMusicLoopAndReadiesClapsAndJingles) {
    make();
    EXPECT_EQ(Gamesoundmanager::Instance(), manager);
    EXPECT_FALSE(src(0).isPlaying()) << "nothing before the first frame";
    frames(1);
    EXPECT_TRUE(src(0).isPlaying());
    EXPECT_TRUE(src(0).loop);
    EXPECT_EQ(src(0).clip, clip(0));
    EXPECT_EQ(src(1).clip, clip(1)) << "the first clap is given, not started";
    EXPECT_FALSE(src(1).isPlaying());
    EXPECT_FALSE(src(1).loop);
    EXPECT_FALSE(src(2).loop);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(src(i).worldShare, 0.0f);
    seconds(clip(0)->length() * 2.5);
    EXPECT_TRUE(src(0).isPlaying()) << "the music loops";

    // A later manager takes over the instance.
    kd::SceneObject* second = engine->spawn(kd::content::kBgsoundManagerTemplate);
    EXPECT_EQ(Gamesoundmanager::Instance(), second->findComponent<Gamesoundmanager>());
}

TEST_F(GameSounds, MusicSwitchMutesEverySourceButTheButtonOneOnlyExactOnIsOn) {
    struct Case {
        const char* stored;
        bool muted;
    };
    for (const Case c :
         {Case{"On", false}, Case{"Off", true}, Case{"on", true}, Case{"", true}, Case{"On ", true}}) {
        make(c.stored);
        frames(1);
        EXPECT_EQ(mutes(), (std::vector<bool>{c.muted, c.muted, c.muted, c.muted, false}))
            << "'" << c.stored << "'";
        EXPECT_TRUE(src(0).isPlaying()) << "muted music runs on silently";
    }
    // Switched back on mid-music: heard at once, from where it had got to.
    make("Off");
    frames(30);
    const float at = src(0).time();
    Database::SetGetMusictatus("On");
    manager->checkbgsoundstatus();
    EXPECT_EQ(mutes(), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_FLOAT_EQ(src(0).time(), at);
    // The fighters' sound switch has no say here.
    Database::SetGetSoundstatus("Off");
    manager->checkbgsoundstatus();
    EXPECT_FALSE(src(0).mute);
}

TEST_F(GameSounds, ClapsNeverQueueAndASilentClapKeepsTheSourceBusy) {
    make();
    frames(1);
    kd::AudioSource& claps = src(1);
    manager->Playingameclapsound(false);
    manager->Playingameclapsound(false);
    EXPECT_EQ(claps.playCount(), 1u) << "two in one frame: only the first plays";
    EXPECT_TRUE(claps.clip == clip(1) || claps.clip == clip(2));
    seconds(claps.clip->length() + 0.1);
    ASSERT_FALSE(claps.isPlaying());

    manager->Playingameclapsound(true);  // the upgrade page's silent clap
    EXPECT_TRUE(claps.isPlaying());
    EXPECT_TRUE(claps.mute);
    const float silentLength = claps.clip->length();
    frames(5);
    manager->Playingameclapsound(false);  // a cheer while the silent one runs
    EXPECT_EQ(claps.playCount(), 2u) << "dropped: the source is busy";
    EXPECT_TRUE(claps.mute);
    seconds(silentLength);
    ASSERT_FALSE(claps.isPlaying());
    manager->Playingameclapsound(false);
    EXPECT_TRUE(claps.isPlaying());
    EXPECT_FALSE(claps.mute) << "the next clap is heard again";

    // Both draws land on the two claps.
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        claps.stop();
        manager->Playingameclapsound(false);
        drawn.insert(indexIn(manager->Allclips, claps.clip));
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2}));
}

TEST_F(GameSounds, TheKnockoutCheerAlwaysPlaysAndTheCrowdAnswersKicksBelowIt) {
    make();
    frames(1);
    kd::AudioSource& claps = src(1);
    kd::AudioSource& answers = src(3);
    struct Case {
        const char* busyWith;  // what the clap source plays when the knock-out comes
        bool silent;
    };
    for (const Case c :
         {Case{"nothing", false}, Case{"an ambient clap", false}, Case{"the silent clap", true}}) {
        claps.stop();
        claps.mute = false;
        if (std::string(c.busyWith) != "nothing") manager->Playingameclapsound(c.silent);
        frames(3);
        manager->Playwinclapsound();
        EXPECT_TRUE(claps.isPlaying()) << c.busyWith;
        EXPECT_EQ(claps.clip, clip(3)) << c.busyWith;
        EXPECT_FALSE(claps.mute) << c.busyWith << ": the cheer is heard";
        EXPECT_FLOAT_EQ(claps.time(), 0.0f) << c.busyWith;
        EXPECT_FALSE(claps.loop);
    }

    // An answer by the kick's weight, on its own source: the claps' rule of never queueing is theirs.
    claps.stop();
    manager->Playingameclapsound(false);
    const auto clapped = claps.playCount();
    for (int strength : {1, 2, 3}) {
        manager->Playcrowdreaction(strength);
        EXPECT_TRUE(answers.isPlaying());
        EXPECT_EQ(answers.clip, clip(8 + strength)) << strength;
    }
    EXPECT_EQ(claps.playCount(), clapped) << "the ambient clap runs on under the answer";
    EXPECT_TRUE(claps.isPlaying());
    manager->Playcrowdreaction(7);
    EXPECT_EQ(answers.clip, clip(11)) << "beyond heavy is heavy";
    // Under the knock-out cheer the crowd has nothing more to say, and what it was saying gives way.
    manager->Playwinclapsound();
    const auto answered = answers.playCount();
    manager->Playcrowdreaction(3);
    EXPECT_EQ(answers.playCount(), answered);
    seconds(0.4);
    EXPECT_FALSE(answers.isPlaying());
    EXPECT_TRUE(claps.isPlaying());
}

TEST_F(GameSounds, TheCrowdQuietensWhileThePlayerAimsAndComesBack) {
    make();
    frames(1);
    const float claps = src(1).volume, answers = src(3).volume, music = src(0).volume;
    manager->Hushcrowd(true);
    seconds(0.5);
    EXPECT_LT(src(1).volume, claps * 0.6f);
    EXPECT_LT(src(3).volume, answers * 0.6f);
    EXPECT_GT(src(1).volume, 0.0f) << "quieter, not gone";
    EXPECT_FLOAT_EQ(src(0).volume, music) << "the music is not the crowd";
    manager->Hushcrowd(false);
    frames(2);
    EXPECT_GT(src(1).volume, claps * 0.45f) << "glides back, no jump";
    EXPECT_LT(src(1).volume, claps);
    seconds(0.5);
    EXPECT_FLOAT_EQ(src(1).volume, claps);
}

TEST_F(GameSounds, MusicOffStartsNoClapAtAll) {
    make("Off");
    frames(1);
    manager->Playingameclapsound(false);
    manager->Playingameclapsound(true);
    manager->Playwinclapsound();
    manager->Playcrowdreaction(3);
    EXPECT_FALSE(src(1).isPlaying());
    EXPECT_EQ(src(1).playCount(), 0u);
    EXPECT_EQ(src(3).playCount(), 0u);
    manager->Playlevelupgradesound();
    EXPECT_TRUE(src(2).isPlaying()) << "jingles still run, muted";
    EXPECT_TRUE(src(2).mute);
}

TEST_F(GameSounds, JinglesReplaceWhatTheirSourcePlaysAndOnlyTheWinJingleLoops) {
    make();
    frames(1);
    kd::AudioSource& jingles = src(2);
    manager->Playlevelupgradesound();
    EXPECT_EQ(jingles.clip, clip(5));
    frames(10);
    manager->Playlevelpowersound();
    EXPECT_EQ(jingles.clip, clip(4));
    EXPECT_FLOAT_EQ(jingles.time(), 0.0f) << "from its start";
    EXPECT_FALSE(jingles.loop);

    // The power jingle by name half a second after a purchase.
    manager->Playlevelupgradesound();
    manager->callLater("Playlevelpowersound", 0.5f);
    seconds(0.48);
    EXPECT_EQ(jingles.clip, clip(5));
    seconds(0.04);
    EXPECT_EQ(jingles.clip, clip(4));

    manager->Playlevelwinsound();
    EXPECT_TRUE(src(0).isPlaying()) << "the music fades out, no cut";
    frames(20);
    EXPECT_LT(src(0).fadeGain(), 0.8f);
    EXPECT_GT(src(0).fadeGain(), 0.3f);
    seconds(1.0);
    EXPECT_FALSE(src(0).isPlaying()) << "and then it stops";
    EXPECT_EQ(jingles.clip, clip(6));
    EXPECT_TRUE(jingles.loop);
    seconds(clip(6)->length() * 3.2);
    EXPECT_TRUE(jingles.isPlaying()) << "the win jingle repeats without end";

    manager->Playlevelfailsound();
    EXPECT_EQ(jingles.clip, clip(7));
    EXPECT_FALSE(jingles.loop) << "taken over by the fail jingle, which plays once";
    seconds(clip(7)->length() + 0.05);
    EXPECT_FALSE(jingles.isPlaying());

    // Retry: the music comes back, on from where the jingle faded it, coming in.
    manager->PlayIngamebgsound(false);
    frames(1);
    EXPECT_TRUE(src(0).isPlaying());
    EXPECT_TRUE(src(0).loop);
    EXPECT_GT(src(0).time(), 1.0f) << "not again from the top";
    EXPECT_LT(src(0).fadeGain(), 0.1f);
    seconds(1.1);
    EXPECT_FLOAT_EQ(src(0).fadeGain(), 1.0f) << "then heard in full";

    // Asked again while the piece runs, it goes on where it is.
    const float at = src(0).time();
    manager->PlayIngamebgsound(false);
    frames(1);
    EXPECT_NEAR(src(0).time(), at + kDt, 1e-4f);
    // The fail jingle fades it too; asked for while it fades, the music is back at once where it is.
    manager->Playlevelfailsound();
    frames(5);
    ASSERT_TRUE(src(0).fading());
    const float fadingAt = src(0).time();
    manager->PlayIngamebgsound(false);
    frames(1);
    EXPECT_FALSE(src(0).fading());
    EXPECT_NEAR(src(0).time(), fadingAt + kDt, 1e-4f);
    EXPECT_FLOAT_EQ(src(0).fadeGain(), 1.0f);
}

struct ButtonSounds : GameSounds {
    kd::Button* button = nullptr;
    Buttonsoundscript* feedback = nullptr;

    void makeButton() {
        kd::SceneObject& o = engine->createObject("Nextbutton");
        button = &o.attach<kd::Button>();
        feedback = &o.attach<Buttonsoundscript>();
    }
};

TEST_F(ButtonSounds, ClickFollowsTheSoundSwitchOnly) {
    struct Case {
        const char* music;
        const char* sound;
        bool clicks;
    };
    for (const Case c : {Case{"On", "On", true}, Case{"Off", "On", true}, Case{"On", "Off", false},
                         Case{"On", "on", false}}) {
        make(c.music, c.sound);
        makeButton();
        frames(1);
        ASSERT_TRUE(button->press());
        EXPECT_EQ(src(4).isPlaying(), c.clicks) << c.music << "/" << c.sound;
        if (c.clicks) {
            EXPECT_EQ(src(4).clip, clip(8));
            EXPECT_FALSE(src(4).mute) << "the music switch leaves the click alone";
        }
    }
}

TEST_F(ButtonSounds, PressPunchesXAndYAndSettlesEvenWithoutAManager) {
    makeButton();  // no manager in this scene
    frames(1);
    ASSERT_EQ(Gamesoundmanager::Instance(), nullptr);
    ASSERT_TRUE(button->press());
    float biggest = 1.0f;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        const glm::vec3 s = button->object().transform().scaleInParent();
        EXPECT_FLOAT_EQ(s.x, s.y);
        EXPECT_FLOAT_EQ(s.z, 1.0f) << "no punch in depth";
        biggest = std::max(biggest, s.x);
    }
    EXPECT_GT(biggest, 1.05f) << "a visible bump";
    frames(3);
    EXPECT_EQ(button->object().transform().scaleInParent(), glm::vec3(1.0f)) << "back after 0.1 s";
}

TEST_F(ButtonSounds, HiddenMidPunchComesBackAtRestingSize) {
    make();
    makeButton();
    frames(1);
    button->press();
    frames(2);
    ASSERT_NE(button->object().transform().scaleInParent(), glm::vec3(1.0f));
    button->object().setOn(false);
    button->object().setOn(true);
    EXPECT_EQ(button->object().transform().scaleInParent(), glm::vec3(1.0f));

    // A copy of a wired button clicks once, through its own script.
    kd::SceneObject& copy = engine->spawn(button->object());
    frames(10);
    src(4).stop();
    const auto before = src(4).playCount();
    copy.findComponent<kd::Button>()->press();
    EXPECT_EQ(src(4).playCount(), before + 1);
    frames(2);
    EXPECT_NE(copy.transform().scaleInParent(), glm::vec3(1.0f)) << "the copy punches itself";
    EXPECT_EQ(button->object().transform().scaleInParent(), glm::vec3(1.0f)) << "and not the original";
}

// The start cover and the menu have their own player of the same clips: music from the first
// frame, carried on from the cover into the menu, the buttons' click, the same switches and buses.
struct MenuSounds : ButtonSounds {
    Menusounds* player = nullptr;
    kd::AudioSource& music() { return *player->Musicsource; }
    kd::AudioSource& click() { return *player->Clicksource; }
    void scenes(const char* musicSwitch = "On", const char* soundSwitch = "On") {
        Database::SetGetMusictatus(musicSwitch);
        Database::SetGetSoundstatus(soundSwitch);
        for (const char* name : {"Cover", "Menu"})
            engine->scenes().add(name, [this](kd::Engine& e) {
                player = kd::content::buildMenusounds(e).findComponent<Menusounds>();
                makeButton();
            });
        engine->changeSceneNow("Cover");
    }
};

TEST_F(MenuSounds, MusicFromTheCoverOnIntoTheMenuAndClicksWithoutAnArenaManager) {
    scenes();
    frames(1);
    ASSERT_EQ(Gamesoundmanager::Instance(), nullptr);
    ASSERT_EQ(Menusounds::Instance(), player);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(music().loop);
    EXPECT_EQ(music().bus, kd::AudioBus::Music) << "the music volume of the settings";
    EXPECT_EQ(click().bus, kd::AudioBus::Effects) << "the sound volume of the settings";
    EXPECT_NE(music().clip, nullptr);
    seconds(1.0);
    const float at = music().time();
    engine->changeSceneNow("Menu");
    frames(1);
    EXPECT_NEAR(music().time(), at + kDt, 1e-3f) << "the menu goes on with the cover's music";

    ASSERT_TRUE(button->press());
    EXPECT_TRUE(click().isPlaying());
    EXPECT_EQ(click().clip->name, "button_click");

    // The settings' switches: the music one mutes the music (which runs on), the sound one the click.
    Database::SetGetMusictatus("Off");
    player->checkbgsoundstatus();
    EXPECT_TRUE(music().mute);
    EXPECT_TRUE(music().isPlaying());
    Database::SetGetSoundstatus("Off");
    click().stop();
    button->press();
    EXPECT_FALSE(click().isPlaying());
    // The buses carry the volumes into the mix.
    Database::SetGetMusictatus("On");
    player->checkbgsoundstatus();
    mixer->setBusVolume(kd::AudioBus::Music, 0.5f);
    frames(1);
    float heard = 0.0f;
    for (const auto& v : mixer->voices())
        if (v.source == &music()) heard = v.gain.loudest();
    EXPECT_NEAR(heard, music().volume * 0.5f, 1e-4f);
}

TEST_F(MenuSounds, SwitchesStoredOffAtTheStartAreHonouredFromTheFirstFrame) {
    scenes("Off", "on");
    frames(1);
    EXPECT_TRUE(music().mute);
    button->press();
    EXPECT_FALSE(click().isPlaying()) << "only the exact \"On\" is on";
}

}  // namespace
}  // namespace soundtest
