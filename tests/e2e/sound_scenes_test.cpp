// The game's music across its real scenes: the start cover and the menu play the menu's piece, each
// arena its family's; going to a scene that plays the piece already going keeps it where it was,
// going to another family starts that one from its top, or where it was left when it was heard before.
#include <gtest/gtest.h>

#include <string>

#include "content/Install.h"
#include "content/sound/SoundTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/progression/Database.h"
#include "game/sound/Gamesoundmanager.h"
#include "game/sound/Menusounds.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct SoundScenes : ::testing::Test {
    kd::Engine engine;
    void SetUp() override {
        engine.random().seed(3);
        kd::content::install(engine);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // The music source of the scene that runs now.
    kd::AudioSource* music() {
        if (Gamesoundmanager* arena = Gamesoundmanager::Instance())
            return arena->Allaudiosources.empty() ? nullptr : arena->Allaudiosources[0].get();
        if (Menusounds* menu = Menusounds::Instance()) return menu->Musicsource.get();
        return nullptr;
    }
    void enter(const std::string& scene) {
        engine.changeSceneNow(scene);
        frames(1);
        ASSERT_TRUE(music()) << scene;
        ASSERT_TRUE(music()->isPlaying()) << scene;
        ASSERT_TRUE(music()->clip) << scene;
    }
};

TEST_F(SoundScenes, EachSceneItsPieceAndAPieceAlreadyGoingGoesOn) {
    // Without a catalogue the cover hands over to the menu at the end of its first frame: the menu
    // goes on with the cover's music.
    engine.changeSceneNow("AdManager");
    frames(1);
    ASSERT_EQ(engine.activeSceneName(), "Menu");
    frames(1);
    ASSERT_TRUE(music() && music()->isPlaying());
    EXPECT_EQ(music()->clip->name, "music_menu");
    EXPECT_NEAR(music()->time(), 2 * kFrame, 1e-3f) << "picked up after the cover's frame";
    float at = 0.0f;

    struct Step {
        int theme;
        bool goesOn;  // the piece of the scene before
    };
    for (const Step s : {Step{1, false}, Step{4, true}, Step{1, true}, Step{2, false}, Step{5, true},
                         Step{3, false}, Step{3, true}}) {
        frames(90);
        at = music()->time();
        const std::string scene = "Theme" + std::to_string(s.theme);
        enter(scene);
        EXPECT_EQ(music()->clip->name, kd::content::arenaMusic(s.theme)) << scene;
        if (s.goesOn)
            EXPECT_NEAR(music()->time(), at + kFrame, 1e-3f)
                << scene << " goes on with the last arena's piece";
        else
            EXPECT_NEAR(music()->time(), kFrame, 1e-3f) << scene << " starts its own piece";
    }
    // Back at the temple after the beach: its piece comes back in where it was left, not from the top.
    enter("Theme1");
    EXPECT_EQ(music()->clip->name, kd::content::arenaMusic(1));
    EXPECT_GT(music()->time(), 4.0f) << "three arenas' worth of the temple's piece were heard";
    EXPECT_LT(music()->fadeGain(), 0.1f) << "coming back in";
    EXPECT_NE(kd::content::arenaMusic(1), kd::content::arenaMusic(2));
    EXPECT_NE(kd::content::arenaMusic(2), kd::content::arenaMusic(3));
    EXPECT_NE(kd::content::arenaMusic(1), kd::content::arenaMusic(3));
}

}  // namespace
