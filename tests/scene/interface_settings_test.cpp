// The settings page: switch faces by the stored text, storing a switch, the music switch reaching
// the game sound manager, the pause while open, and the rate and privacy buttons.
#include "tests/scene/interface_test_support.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "game/sound/Gamesoundmanager.h"

namespace kdtest {
namespace {

struct SettingsTest : InterfaceArena {
    Settingspage& page() { return *mi.settings; }
    static bool face(const kd::Ref<kd::SceneObject>& on, const kd::Ref<kd::SceneObject>& off) {
        EXPECT_NE(on->activeSelf(), off->activeSelf()) << "exactly one face";
        return on->activeSelf();
    }
};

TEST_F(SettingsTest, FacesFollowTheStoredTextExactly) {
    freshEngine({});
    engine->store().setString("Musicstatus", "on");  // lower case is not "On"
    engine->store().setString("Vibratestatus", "Off");
    buildArena();
    frames(1);
    ui->Showsettingspage();
    EXPECT_FALSE(face(page().Musiconbutton, page().Musicoffbutton));
    EXPECT_TRUE(face(page().Soundsonbutton, page().Soundsoffbutton)) << "default On";
    EXPECT_FALSE(face(page().Vibrateonbutton, page().Vibrateoffbutton));
}

TEST_F(SettingsTest, SwitchingStoresAtOnceAndTouchesOnlyItsSwitch) {
    buildArena();
    frames(1);
    ui->Showsettingspage();
    // The faces' own wired calls, as a press would run them.
    page().Vibrateonbutton->getComponent<kd::Button>()->onClick.fire();
    EXPECT_EQ(Database::GetVibratestauts(), "Off");
    EXPECT_FALSE(face(page().Vibrateonbutton, page().Vibrateoffbutton));
    EXPECT_TRUE(face(page().Musiconbutton, page().Musicoffbutton));
    EXPECT_EQ(Database::GetMusictatus(), "On");
    EXPECT_EQ(Database::GetSoundstatus(), "On");
    page().Vibrateoffbutton->getComponent<kd::Button>()->onClick.fire();
    EXPECT_EQ(Database::GetVibratestauts(), "On");
    EXPECT_TRUE(face(page().Vibrateonbutton, page().Vibrateoffbutton));
}

TEST_F(SettingsTest, MusicSwitchMutesTheGameSoundsAtOnce) {
    buildArena();
    kd::SceneObject& soundObj = engine->createObject("BgsoundManager");
    std::vector<kd::AudioSource*> sources;
    for (int i = 0; i < 4; ++i)
        sources.push_back(&engine->createObject("Source", &soundObj).addComponent<kd::AudioSource>());
    Gamesoundmanager& sounds = soundObj.addComponent<Gamesoundmanager>();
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
    EXPECT_TRUE(page().object().activeSelf()) << "the privacy button does nothing";
    EXPECT_FALSE(gm->Isgamerunning);
    page().Closebuttonfunc();
    EXPECT_FALSE(page().object().activeSelf());
    EXPECT_TRUE(gm->Isgamerunning);
    EXPECT_TRUE(page().receive("EnableSound(Off)"));
    EXPECT_EQ(Database::GetSoundstatus(), "Off");
    EXPECT_FALSE(page().receive("Enablenothing(On)"));
}

}  // namespace
}  // namespace kdtest
