// The settings page: switch faces by the stored text, storing a switch, the music switch reaching
// the game sound manager, the pause while open, and the rate and privacy buttons.
#include "tests/scene/interface_test_support.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/ui/Button.h"
#include "game/sound/Gamesoundmanager.h"
#include "game/sound/Volumecontrol.h"

namespace kdtest {
namespace {

// Drives the real settings page inside the shared arena. A test opens it through Showsettingspage,
// works a switch by firing its button or calling the page's function, and then compares the
// visible face with the stored text and, where sound is concerned, with the sources or the mixer.
// Values meant to be found at opening go into the store before the arena is built.
struct SettingsTest : InterfaceArena {
    // Valid only after buildArena, which fills mi.
    Settingspage& page() { return *mi.settings; }
    // Returns true when the "on" face shows. It also fails the test if both faces show or neither
    // does, so each call checks the pair as well.
    static bool face(const kd::Ref<kd::SceneObject>& on, const kd::Ref<kd::SceneObject>& off) {
        EXPECT_NE(on->isOn(), off->isOn()) << "exactly one face";
        return on->isOn();
    }
};

TEST_F(SettingsTest, FacesFollowTheStoredTextExactly) {
    freshEngine({});
    engine->store().setString("Musicstatus", "on");  // lower case is not "On"
    engine->store().setString("Vibratestatus", "Off");
    buildArena();
    frames(1);
    ui->Showsettingspage();
    // Only the exact text "On" counts as on, so the lower-case "on" shows the off face.
    EXPECT_FALSE(face(page().Musiconbutton, page().Musicoffbutton));
    EXPECT_TRUE(face(page().Soundsonbutton, page().Soundsoffbutton)) << "default On";
    EXPECT_FALSE(face(page().Vibrateonbutton, page().Vibrateoffbutton));
}

TEST_F(SettingsTest, SwitchingStoresAtOnceAndTouchesOnlyItsSwitch) {
    buildArena();
    frames(1);
    ui->Showsettingspage();
    // The faces' own wired calls, as a press would run them.
    page().Vibrateonbutton->findComponent<kd::Button>()->onTap.fire();
    EXPECT_EQ(Database::GetVibratestauts(), "Off");
    EXPECT_FALSE(face(page().Vibrateonbutton, page().Vibrateoffbutton));
    EXPECT_TRUE(face(page().Musiconbutton, page().Musicoffbutton));
    EXPECT_EQ(Database::GetMusictatus(), "On");
    EXPECT_EQ(Database::GetSoundstatus(), "On");
    page().Vibrateoffbutton->findComponent<kd::Button>()->onTap.fire();
    EXPECT_EQ(Database::GetVibratestauts(), "On");
    EXPECT_TRUE(face(page().Vibrateonbutton, page().Vibrateoffbutton));
}

TEST_F(SettingsTest, MusicSwitchMutesTheGameSoundsAtOnce) {
    buildArena();
    kd::SceneObject& soundObj = engine->createObject("BgsoundManager");
    std::vector<kd::AudioSource*> sources;
    for (int i = 0; i < 4; ++i)
        sources.push_back(&engine->createObject("Source", &soundObj).attach<kd::AudioSource>());
    Gamesoundmanager& sounds = soundObj.attach<Gamesoundmanager>();
    // The order in this list gives each source its role: index 0 follows the music switch, while
    // index 3 does not.
    for (auto* s : sources) sounds.Allaudiosources.push_back(s);
    frames(1);
    ui->Showsettingspage();
    page().Enablemusic("Off");
    EXPECT_EQ(Database::GetMusictatus(), "Off");
    EXPECT_TRUE(sources[0]->mute);
    EXPECT_FALSE(sources[3]->mute) << "the button click is the sound switch's";
    page().Enablemusic("On");
    EXPECT_FALSE(sources[0]->mute);
}

TEST_F(SettingsTest, OpenPausesCloseResumesRateGoesToTheAdManager) {
    buildArena();
    frames(1);
    ui->Showsettingspage();
    EXPECT_FALSE(gm->Isgamerunning);
    page().Rateclicked();
    EXPECT_EQ(ads->rates, 1);
    page().Privatepolicyclicked();
    EXPECT_TRUE(page().object().isOn()) << "the privacy button does nothing";
    // The privacy button must neither close the page nor let the match run on beneath it.
    EXPECT_FALSE(gm->Isgamerunning);
    page().Closebuttonfunc();
    EXPECT_FALSE(page().object().isOn());
    EXPECT_TRUE(gm->Isgamerunning);
    // receive takes a call as text, with the argument in brackets, and returns whether it knew the
    // name. The page is already closed here and still carries the call out.
    EXPECT_TRUE(page().receive("EnableSound(Off)"));
    EXPECT_EQ(Database::GetSoundstatus(), "Off");
    EXPECT_FALSE(page().receive("Enablenothing(On)"));
}

TEST_F(SettingsTest, VolumesAreStoredInStepsAndHeardOnTheirBusAtOnce) {
    freshEngine({});
    auto& mixer = engine->addSubsystem<kd::NullMixer>(*engine);
    engine->store().setInt("Musicvolume", 15);    // out of range: reads as the loudest
    engine->store().setInt("Effectsvolume", -2);  // and as silence
    buildArena();
    kd::SceneObject& speakers = engine->createObject("Speakers");
    auto& music = engine->createObject("Music", &speakers).attach<kd::AudioSource>();
    music.bus = kd::AudioBus::Music;
    music.volume = 0.5f;
    music.loop = true;
    auto clip = std::make_shared<kd::AudioClip>();
    clip->lengthSeconds = 10.0f;
    music.clip = clip;
    // The bus is left at its default, so this source stands for the effects; the silent voice
    // below depends on that.
    auto& kick = engine->createObject("Kick", &speakers).attach<kd::AudioSource>(music.clip);
    kick.loop = true;
    frames(1);
    ui->Showsettingspage();
    std::vector<Volumecontrol*> controls;
    engine->collect(controls);
    ASSERT_EQ(controls.size(), 2u);
    // Picked by bus, so the test does not depend on the order in which collect finds them.
    Volumecontrol* musicControl = controls[0]->Bus == kd::AudioBus::Music ? controls[0] : controls[1];
    Volumecontrol* effectsControl = musicControl == controls[0] ? controls[1] : controls[0];
    EXPECT_EQ(musicControl->Levelbar->fillFraction, 1.0f);
    EXPECT_EQ(musicControl->Leveltext->text, "10");
    EXPECT_EQ(effectsControl->Leveltext->text, "0");

    // Three presses of the quieter button, as a tap runs them; one more than the loudest does nothing.
    kd::Button* quieter = musicControl->object().findChild("Quieterbutton")->findComponent<kd::Button>();
    // The stored 15 counts as 10, so three presses lead to 7 and the louder one to 8. Stepping
    // from the raw 15 would have ended at 13.
    for (int i = 0; i < 3; ++i) quieter->onTap.fire();
    musicControl->object().findChild("Louderbutton")->findComponent<kd::Button>()->onTap.fire();
    EXPECT_EQ(Database::GetMusicvolume(), 8);
    EXPECT_EQ(musicControl->Leveltext->text, "8");
    EXPECT_FLOAT_EQ(musicControl->Levelbar->fillFraction, 0.8f);
    EXPECT_FLOAT_EQ(mixer.busVolume(kd::AudioBus::Music), 0.8f);
    EXPECT_FLOAT_EQ(mixer.busVolume(kd::AudioBus::Effects), 0.0f);

    music.play();
    kick.play();
    frames(1);
    // Counts the voices found; without it the loop would pass if the mixer had none.
    int heard = 0;
    for (const auto& v : mixer.voices()) {
        if (v.source == &music) {
            // The source's own volume and the bus level multiply: 0.5 times 0.8 gives 0.4.
            EXPECT_NEAR(v.gain.loudest(), 0.5f * 0.8f, 1e-4f);
            ++heard;
        } else if (v.source == &kick) {
            EXPECT_EQ(v.gain.loudest(), 0.0f) << "effects at 0 are silent";
            ++heard;
        }
    }
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(kick.isPlaying()) << "a silent bus still plays on, as a mute does";
    // The stored -2 counts as 0, so one step up stores 1 and not -1.
    effectsControl->Louder();
    EXPECT_EQ(Database::GetEffectsvolume(), 1);
    // The next session starts at the stored levels.
    mixer.setBusVolume(kd::AudioBus::Music, 1.0f);
    // The bus was set to full by hand just before, so only a fresh read of the stored 8 and 1 can
    // give 0.8 and 0.1.
    Volumecontrol::Applystoredvolumes(*engine);
    EXPECT_FLOAT_EQ(mixer.busVolume(kd::AudioBus::Music), 0.8f);
    EXPECT_FLOAT_EQ(mixer.busVolume(kd::AudioBus::Effects), 0.1f);
}

}  // namespace
}  // namespace kdtest
