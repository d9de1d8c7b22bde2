// The game sound manager and the button feedback, on the "BgsoundManager" template: start-up, the
// music switch (every source but the button one), claps that never queue, jingles that replace
// what their source plays, the looping level-complete jingle, the click under the sound switch
// and the press punch.
#include "tests/scene/sound_test_support.h"

#include "engine/ui/Button.h"
#include "game/sound/Buttonsoundscript.h"
#include "game/sound/Gamesoundmanager.h"

namespace soundtest {
namespace {

// Creates the manager from its template and follows its four sources through the calls the game
// makes. Each source has one job, so a test reads the outcome from that source's clip, mute, loop
// and play count. Both switches are stored before the copy is made, and the first frame then
// starts the music. A later make() adds another manager, which becomes the instance, and the
// helpers read from that one.
struct GameSounds : SoundScene {
    Gamesoundmanager* manager = nullptr;

    // The ASSERT_ macros return without a value, which is why this returns void.
    void make(const char* music = "On", const char* sound = "On") {
        Database::SetGetMusictatus(music);
        Database::SetGetSoundstatus(sound);
        kd::SceneObject* o = engine->instantiate(kd::content::kBgsoundManagerTemplate);
        ASSERT_TRUE(o);
        manager = o->getComponent<Gamesoundmanager>();
        ASSERT_TRUE(manager);
        ASSERT_EQ(manager->Allaudiosources.size(), 4u);
        ASSERT_EQ(manager->Allclips.size(), 9u);
        for (const auto& c : manager->Allclips) ASSERT_TRUE(c);
    }
    // 0 is the music, 1 the claps, 2 the jingles and 3 the button click.
    kd::AudioSource& src(int i) { return *manager->Allaudiosources[static_cast<std::size_t>(i)]; }
    // 0 is the music, 1 and 2 the claps in play, 3 the knock-out clap, 4 the power jingle, 5 the
    // upgrade, 6 the win, 7 the fail and 8 the click.
    kd::AudioClipPtr clip(int i) { return manager->Allclips[static_cast<std::size_t>(i)]; }
    // In source order, so the last value belongs to the button source.
    std::vector<bool> mutes() {
        std::vector<bool> m;
        for (int i = 0; i < 4; ++i) m.push_back(src(i).mute);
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
    for (int i = 0; i < 3; ++i) EXPECT_EQ(src(i).spatialBlend, 0.0f);
    // Two and a half lengths lie beyond the second restart, so looping once would not be enough.
    seconds(clip(0)->length() * 2.5);
    EXPECT_TRUE(src(0).isPlaying()) << "the music loops";

    // A later manager takes over the instance.
    kd::SceneObject* second = engine->instantiate(kd::content::kBgsoundManagerTemplate);
    // No frame is needed: the instance changes as soon as the second copy is made.
    EXPECT_EQ(Gamesoundmanager::Instance(), second->getComponent<Gamesoundmanager>());
}

TEST_F(GameSounds, MusicSwitchMutesEverySourceButTheButtonOneOnlyExactOnIsOn) {
    struct Case {
        const char* stored;
        bool muted;
    };
    // The stored text must match exactly: other case or a trailing space counts as off.
    for (const Case c :
         {Case{"On", false}, Case{"Off", true}, Case{"on", true}, Case{"", true}, Case{"On ", true}}) {
        make(c.stored);
        frames(1);
        EXPECT_EQ(mutes(), (std::vector<bool>{c.muted, c.muted, c.muted, false})) << "'" << c.stored << "'";
        EXPECT_TRUE(src(0).isPlaying()) << "muted music runs on silently";
    }
    // Switched back on mid-music: heard at once, from where it had got to.
    make("Off");
    frames(30);
    const float at = src(0).time();
    Database::SetGetMusictatus("On");
    manager->checkbgsoundstatus();
    EXPECT_EQ(mutes(), (std::vector<bool>{false, false, false, false}));
    // No frame has run since the time was read, so a restart or a jump would show as a difference.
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
    // The count tells a dropped call from a restart, which isPlaying() alone could not.
    EXPECT_EQ(claps.playCount(), 1u) << "two in one frame: only the first plays";
    EXPECT_TRUE(claps.clip == clip(1) || claps.clip == clip(2));
    seconds(claps.clip->length() + 0.1);
    ASSERT_FALSE(claps.isPlaying());

    manager->Playingameclapsound(true);  // the upgrade page's silent clap
    EXPECT_TRUE(claps.isPlaying());
    EXPECT_TRUE(claps.mute);
    // Kept now, because the wait below is for this clip.
    const float silentLength = claps.clip->length();
    frames(5);
    manager->Playingameclapsound(false);  // a cheer while the silent one runs
    manager->Playwinclapsound();
    // Two plays so far: the first clap and the silent one. Neither later call restarted the source
    // or changed its mute.
    EXPECT_EQ(claps.playCount(), 2u) << "dropped: the source is busy";
    EXPECT_TRUE(claps.mute);
    // Five frames of the clip have already gone by, so its full length is more than enough to end
    // it.
    seconds(silentLength);
    ASSERT_FALSE(claps.isPlaying());
    manager->Playingameclapsound(false);
    EXPECT_TRUE(claps.isPlaying());
    EXPECT_FALSE(claps.mute) << "the next clap is heard again";

    // The knock-out clap, when the source is free.
    seconds(claps.clip->length() + 0.1);
    manager->Playwinclapsound();
    EXPECT_EQ(claps.clip, clip(3));
    EXPECT_FALSE(claps.loop);

    // Both draws land on the two claps.
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        // Without the stop, the source would be busy and each call after the first would be
        // dropped.
        claps.stop();
        manager->Playingameclapsound(false);
        drawn.insert(indexIn(manager->Allclips, claps.clip));
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2}));
}

TEST_F(GameSounds, MusicOffStartsNoClapAtAll) {
    make("Off");
    frames(1);
    manager->Playingameclapsound(false);
    manager->Playingameclapsound(true);
    manager->Playwinclapsound();
    EXPECT_FALSE(src(1).isPlaying());
    // The count shows that no clap was started at all, not even one that was stopped again.
    EXPECT_EQ(src(1).playCount(), 0u);
    // Jingles treat the switch differently from claps: they start and are merely muted.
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
    // Moves the upgrade jingle on, so the zero time below proves a fresh start.
    frames(10);
    manager->Playlevelpowersound();
    EXPECT_EQ(jingles.clip, clip(4));
    EXPECT_FLOAT_EQ(jingles.time(), 0.0f) << "from its start";
    EXPECT_FALSE(jingles.loop);

    // The power jingle by name half a second after a purchase.
    manager->Playlevelupgradesound();
    manager->callLater("Playlevelpowersound", 0.5f);
    // The call is due at 0.5 s, so it is tested from both sides: at 0.48 s the upgrade jingle
    // still plays, at 0.52 s the power jingle has replaced it.
    seconds(0.48);
    EXPECT_EQ(jingles.clip, clip(5));
    seconds(0.04);
    EXPECT_EQ(jingles.clip, clip(4));

    manager->Playlevelwinsound();
    EXPECT_FALSE(src(0).isPlaying()) << "the music stops";
    EXPECT_EQ(jingles.clip, clip(6));
    EXPECT_TRUE(jingles.loop);
    // Past three full runs of the clip, so a jingle that plays once would be silent by now.
    seconds(clip(6)->length() * 3.2);
    EXPECT_TRUE(jingles.isPlaying()) << "the win jingle repeats without end";

    manager->Playlevelfailsound();
    EXPECT_EQ(jingles.clip, clip(7));
    // Both jingles share this source, so the loop flag left by the win has to be cleared or the
    // fail jingle would repeat.
    EXPECT_FALSE(jingles.loop) << "taken over by the fail jingle, which plays once";
    seconds(clip(7)->length() + 0.05);
    EXPECT_FALSE(jingles.isPlaying());

    // The win jingle stopped the music, so this has to start it again from the beginning, with its
    // loop on.
    manager->PlayIngamebgsound(false);  // retry
    EXPECT_TRUE(src(0).isPlaying());
    EXPECT_TRUE(src(0).loop);
    EXPECT_FLOAT_EQ(src(0).time(), 0.0f);
}

// Adds a button with its feedback script on the same object. The manager is separate: a test that
// wants the click calls make() as well, while the punch works without it.
struct ButtonSounds : GameSounds {
    kd::Button* button = nullptr;
    Buttonsoundscript* feedback = nullptr;

    void makeButton() {
        kd::SceneObject& o = engine->createObject("Nextbutton");
        button = &o.addComponent<kd::Button>();
        feedback = &o.addComponent<Buttonsoundscript>();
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
        // The newest manager is the instance, so src(3) is the source this round's button plays
        // on.
        make(c.music, c.sound);
        makeButton();
        frames(1);
        ASSERT_TRUE(button->press());
        // The result follows the second text of the case alone: "Off" for the music still clicks,
        // and "on" for the sound does not.
        EXPECT_EQ(src(3).isPlaying(), c.clicks) << c.music << "/" << c.sound;
        if (c.clicks) {
            EXPECT_EQ(src(3).clip, clip(8));
            EXPECT_FALSE(src(3).mute) << "the music switch leaves the click alone";
        }
    }
}

TEST_F(ButtonSounds, PressPunchesXAndYAndSettlesEvenWithoutAManager) {
    makeButton();  // no manager in this scene
    frames(1);
    ASSERT_EQ(Gamesoundmanager::Instance(), nullptr);
    ASSERT_TRUE(button->press());
    // The scale rises and falls again, so the peak is kept over four frames instead of trusting a
    // single one.
    float biggest = 1.0f;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        const glm::vec3 s = button->object().transform().localScale();
        EXPECT_FLOAT_EQ(s.x, s.y);
        EXPECT_FLOAT_EQ(s.z, 1.0f) << "no punch in depth";
        biggest = std::max(biggest, s.x);
    }
    EXPECT_GT(biggest, 1.05f) << "a visible bump";
    // Seven frames in all since the press, enough for the 0.1 s punch to finish; the scale must
    // then be exactly 1.
    frames(3);
    EXPECT_EQ(button->object().transform().localScale(), glm::vec3(1.0f)) << "back after 0.1 s";
}

TEST_F(ButtonSounds, HiddenMidPunchComesBackAtRestingSize) {
    make();
    makeButton();
    frames(1);
    button->press();
    frames(2);
    // Makes sure that the button is caught in mid-punch, as the check after it would mean nothing
    // otherwise.
    ASSERT_NE(button->object().transform().localScale(), glm::vec3(1.0f));
    button->object().setActive(false);
    // No frame passes between hiding and showing, so the size is put right by the switch itself
    // and not by the punch running out.
    button->object().setActive(true);
    EXPECT_EQ(button->object().transform().localScale(), glm::vec3(1.0f));

    // A copy of a wired button clicks once, through its own script.
    kd::SceneObject& copy = engine->instantiate(button->object());
    frames(10);
    // Silences a click left from the first press before the count is taken.
    src(3).stop();
    const auto before = src(3).playCount();
    copy.getComponent<kd::Button>()->press();
    // One more, not two: the copy does not also set off the original's script.
    EXPECT_EQ(src(3).playCount(), before + 1);
    frames(2);
    EXPECT_NE(copy.transform().localScale(), glm::vec3(1.0f)) << "the copy punches itself";
    EXPECT_EQ(button->object().transform().localScale(), glm::vec3(1.0f)) << "and not the original";
}

}  // namespace
}  // namespace soundtest
