// The match tells the interface and the sounds what happened; only the one the match means acts
// on it, as when the match called it: the interface the director took at its first frame (not a
// later one registered meanwhile), the sound manager registered when the fighter started.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/interface/UIcontrol.h"
#include "game/match/MatchNotices.h"
#include "game/progression/Offers.h"
#include "game/sound/Playersoundmanager.h"
#include "tests/scene/MatchFixture.h"

namespace {

UIcontrol& addInterface(kd::Engine& engine, const char* name) {
    kd::SceneObject& o = engine.createObject(name);
    UIcontrol& ui = o.attach<UIcontrol>();
    ui.Playerhealthbar = engine.createObject(std::string(name) + "Playerbar", &o).attach<kd::Image>();
    ui.AIplayerhealthbar = engine.createObject(std::string(name) + "AIbar", &o).attach<kd::Image>();
    return ui;
}

TEST(MatchNotices, OnlyTheInterfaceOrSoundManagerTheTellerMeansActs) {
    test::Arena arena;
    kd::Engine& engine = *arena.engine;
    UIcontrol& first = addInterface(engine, "First");
    UIcontrol& taken = addInterface(engine, "Taken");  // registered last: the director takes it
    arena.step();
    ASSERT_EQ(arena.director->_UIcontrolref.get(), &taken);
    EXPECT_EQ(arena.player->Healthfillimg.get(), taken.Playerhealthbar.get());
    EXPECT_EQ(arena.opponent->Healthfillimg.get(), taken.AIplayerhealthbar.get());

    // A later interface becomes `Obj`; the fight still means the director's, the screens `Obj`.
    UIcontrol& later = addInterface(engine, "Later");
    engine.notices().tell(BonusTargetShown{arena.director});
    EXPECT_TRUE(taken.Isbonuslevel);
    EXPECT_FALSE(first.Isbonuslevel);
    EXPECT_FALSE(later.Isbonuslevel);
    EXPECT_FALSE(offers::Secondchance()) << "the result screens ask the registered interface";
    later.Isbonuslevel = true;
    EXPECT_TRUE(offers::Secondchance());

    // A fighter takes the sound manager registered last, not every one that listens.
    engine.createObject("Sounds").attach<Playersoundmanager>();
    Playersoundmanager& registered = engine.createObject("Later sounds").attach<Playersoundmanager>();
    kd::Ref<Playersoundmanager> into;
    engine.notices().tell(SoundsWanted{into});
    EXPECT_EQ(into.get(), &registered);
}

}  // namespace
