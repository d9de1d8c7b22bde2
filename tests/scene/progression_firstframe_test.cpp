// The first frame of an arena a player sees: the window never shows the frame that switched the
// scene in (its first-frame hooks have not run), and the frame after it is the finished arena, with
// the level's header, both portraits, the level's look and a full crowd.
#include "progression_test_support.h"

#include "engine/render/Light.h"
#include "game/match/Changecharanimations.h"
#include "game/sound/Audiencecontroller.h"

namespace progtest {
namespace {

using FirstFrame = Game;

// Steps until a frame switches a scene in (what the window skips) and then the frame it shows.
// Whether the switch came.
bool stepToFirstShownFrame(kd::Engine& engine) {
    const std::uint64_t before = engine.sceneSwitches();
    for (int i = 0; i < 600 && engine.sceneSwitches() == before; ++i) engine.step(kFrame);
    if (engine.sceneSwitches() == before) return false;
    const std::uint64_t switched = engine.sceneSwitches();
    engine.step(kFrame);
    return engine.sceneSwitches() == switched;  // a shown frame switches nothing in
}

TEST_F(FirstFrame, TheFirstShownFrameOfAnArenaIsTheFinishedArena) {
    // From level 1's arena, through the loading screen as Next and Retry go: each arena, the
    // evening and night looks among them, a bonus level, and back to the first arena.
    enter(1);
    for (int level : {3, 6, 9, 10, 14, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Database::SetLevelsnumber(level);
        UIcontrol::Obj->Gotolevel("Theme" + std::to_string(Database::Getthemenumber()));
        ASSERT_TRUE(stepToFirstShownFrame(*engine));

        UIcontrol& ui = *UIcontrol::Obj;
        EXPECT_EQ(ui.Levelnumbertext->text, "LEVEL " + std::to_string(level));
        Gamemanager* gm = Gamemanager::Instance();
        ASSERT_TRUE(gm && gm->Player && gm->AIplayer) << "the fighters are not up";
        EXPECT_FALSE(ui.Playerpicture->picture.empty());
        EXPECT_EQ(ui.Playerpicture->picture, gm->Player->Playeravatar);
        EXPECT_FALSE(ui.AIplayerpicture->picture.empty());
        EXPECT_EQ(ui.AIplayerpicture->picture, gm->AIplayer->Playeravatar);

        Themeappearancecontroller* looks = nullptr;
        for (const auto& o : engine->objects())
            if (!o->destroyed())
                if (auto* t = o->findComponent<Themeappearancecontroller>()) looks = t;
        ASSERT_NE(looks, nullptr);
        const int variant = Themeappearancecontroller::Variantfor(level);
        const auto& look = looks->Themepropertiesref.at(static_cast<std::size_t>(variant));
        EXPECT_EQ(looks->MainCameraobj->backgroundColor, look.Applycolortocamera);
        EXPECT_FLOAT_EQ(looks->Directionlightref->intensity, look.Lightintensityvalye);
        for (const auto& o : look.Themeobjectstoenable)
            EXPECT_TRUE(o && o->activeInTree()) << (o ? o->name() : "?") << " of the look is off";
        for (int other = 0; other < 3; ++other) {
            if (other == variant) continue;
            for (const auto& o :
                 looks->Themepropertiesref.at(static_cast<std::size_t>(other)).Themeobjectstoenable) {
                bool alsoMine = false;
                for (const auto& m : look.Themeobjectstoenable) alsoMine = alsoMine || m.get() == o.get();
                if (!alsoMine) {
                    EXPECT_FALSE(o && o->activeInTree()) << o->name() << " of look " << other << " is on";
                }
            }
        }

        int seated = 0;
        for (const auto& s : Audiencecontroller::Totalaudience.get())
            if (s && s->object().activeInTree()) ++seated;
        EXPECT_GT(seated, 20) << "the stands are empty";
    }
}

}  // namespace
}  // namespace progtest
