// The upgrade tutorial: the four lessons, the coin top-up, the input block and its end, the lesson
// flags, the levels without a lesson, and the lesson in the arena as the game builds it.
#include "tests/scene/interface_test_support.h"
#include "tests/scene/progression_test_support.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiHitTester.h"
#include "game/match/Meterpinscript.h"

namespace kdtest {
namespace {

using TutorialTest = InterfaceArena;

// One row of the lesson tables. `health` picks the upgrade the level teaches (true for health,
// false for power). `flagBefore` goes into that upgrade's flag before the arena is built, and
// `flagAfter` is what the flag must read at the end.
struct Lesson {
    int level;
    bool health;
    const char* flagBefore;
    const char* flagAfter;
};

// Levels 2 and 3 need their flag at "false" and turn it to "true"; levels 6 and 8 need "true" and
// turn it back to "false". Each pass walks one lesson from the first frame, over the 2.1 s mark,
// to the purchase that ends it.
TEST_F(TutorialTest, TheFourLessonsWithTheCoinTopUp) {
    for (Lesson l : {Lesson{2, true, "false", "true"}, Lesson{3, false, "false", "true"},
                     Lesson{6, false, "true", "false"}, Lesson{8, true, "true", "false"}}) {
        SCOPED_TRACE(l.level);
        engine.reset();
        freshEngine({.level = l.level, .coins = 0});
        // The taught upgrade gets the row's flag and the other one is held at "false", so level 8
        // starts with health "true" and power "false".
        Database::SetGethealthtutorialstatus(l.health ? l.flagBefore : "false");
        Database::SetGetpowertutorialstatus(l.health ? "false" : l.flagBefore);
        // This has to be stored before the arena is built, so that the lesson finds health at
        // level 2 and tops up to 2 x 50 = 100 coins instead of 50.
        if (l.level == 8)
            Database::SetPlayerhealthlevelvalue(2);  // the second lesson costs the current price
        buildArena({.level = l.level, .coins = 0});
        frames(1);
        // An assertion, because the steps below read through `mi.tutorial`; the registered
        // tutorial must be the very one this arena made.
        ASSERT_EQ(Tutorial::Instance(), mi.tutorial);
        EXPECT_TRUE(Gamemanager::Inputrestricted) << "kicking is blocked from the first frame";
        // One frame and 2.0 s stop just short of the lesson's start at 2.1 s; the 0.2 s further
        // down carries the clock past it.
        seconds(2.0f);
        EXPECT_FALSE(mi.tutorial->Blackimg->isOn()) << "not before 2.1 s";
        // Called by hand between the two waits, so both offers are up when the lesson begins and
        // it has one to take away.
        ui->Showincreasepowerbuttons();  // the meter's first showing, at 2 s
        seconds(0.2f);
        EXPECT_TRUE((l.health ? ui->Increasehealthbutton : ui->Increasepowerbutton)->isOn());
        EXPECT_FALSE((l.health ? ui->Increasepowerbutton : ui->Increasehealthbutton)->isOn());
        // The price is the upgrade's level times 50. The balance began at 0, so finding exactly 50
        // (100 on level 8) shows that only the shortfall was given.
        const int price = (l.level == 8 ? 2 : 1) * 50;
        EXPECT_EQ(Database::Totalcoins(), price) << "topped up to the price exactly";
        EXPECT_TRUE(mi.tutorial->Blackimg->isOn());
        EXPECT_TRUE((l.health ? mi.tutorial->Healthupgradeset : mi.tutorial->Powerupgradeset)->isOn());
        EXPECT_EQ(text(l.health ? ui->PlayerHelathprictext : ui->PlayerPowerpricetext),
                  std::to_string(price));
        EXPECT_TRUE((l.health ? ui->Playerhealthpricesetup : ui->Playerpowerpricesetup)->isOn());
        // No frame runs between the purchase and the checks after it, so the call itself must
        // spend the coins, lift the block, hide the lesson and both offers, and turn the flag.
        if (l.health)
            ui->Increasehealthbuttonfunc();
        else
            ui->Increasepowerbuttonfunc();
        EXPECT_EQ(Database::Totalcoins(), 0);
        EXPECT_FALSE(Gamemanager::Inputrestricted) << "kicking works again";
        EXPECT_FALSE(mi.tutorial->Blackimg->isOn());
        EXPECT_FALSE(ui->Increasehealthbutton->isOn());
        EXPECT_FALSE(ui->Increasepowerbutton->isOn());
        EXPECT_EQ(l.health ? Database::Gethealthtutorialstatus() : Database::Getpowertutorialstatus(),
                  l.flagAfter);
    }
}

// Levels 2 and 3 have a lesson and must end up blocked; level 5 has none, so the block set
// beforehand must be gone after one frame. `directorLast` changes the order in which the arena's
// objects are made, and the outcome must not depend on it.
TEST_F(TutorialTest, TheBlockHoldsWhicheverOrderTheArenaIsMadeInAndALeftoverOneIsCleared) {
    struct Case {
        int level;
        bool directorLast;
        bool blocked;
    };
    for (const Case c : {Case{2, false, true}, Case{2, true, true}, Case{3, true, true},
                         Case{5, false, false}, Case{5, true, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.directorLast ? ", director last" : ""));
        engine.reset();
        // What a bonus level's end leaves behind when the next arena is entered.
        Gamemanager::Inputrestricted = true;
        // Both flags are static and outlive the engine, so they are set after the old one is
        // dropped and before the new arena is built. `Stopchecking` must be cleared in all five
        // cases, `Inputrestricted` only on level 5.
        Gamemanager::Stopchecking = true;
        freshEngine({.level = c.level});
        buildArena({.level = c.level, .directorLast = c.directorLast});
        frames(1);
        EXPECT_EQ(Gamemanager::Inputrestricted, c.blocked);
        EXPECT_FALSE(Gamemanager::Stopchecking);
    }
}

TEST_F(TutorialTest, TheTaughtButtonStaysUsableAndTheOtherGoes) {
    freshEngine({.level = 2, .coins = 0});
    buildArena({.level = 2, .coins = 0});
    seconds(2.0f);
    ui->Showincreasepowerbuttons();  // both offered before the lesson starts
    seconds(0.2f);
    EXPECT_FALSE(ui->Increasepowerbutton->isOn());
    EXPECT_TRUE(ui->Increasehealthbutton->isOn());
    // Being switched on is not enough for the player to get out of the lesson: the button must
    // also accept a press while the lesson is showing.
    EXPECT_TRUE(mi.tutorial->Helathupgradebutton->usable());
}

// With 80 coins against a price of 50 the lesson leaves the balance alone, and the purchase brings
// it to 80 - 50 = 30. A top-up that ignored the balance would show in the first check.
TEST_F(TutorialTest, NoTopUpWhenTheCoinsCoverThePrice) {
    freshEngine({.level = 2, .coins = 80});
    buildArena({.level = 2, .coins = 80});
    seconds(2.2f);
    EXPECT_EQ(Database::Totalcoins(), 80);
    ui->Increasehealthbuttonfunc();
    EXPECT_EQ(Database::Totalcoins(), 30);
}

// Each row holds the opposite of the flag its level needs: "false" on levels 8 and 6, "true" on
// level 2. No lesson runs, so `flagBefore` and `flagAfter` are equal.
TEST_F(TutorialTest, NoLessonWhenItsFlagSaysSoButPurchasesStillEndTheOffers) {
    for (Lesson l : {Lesson{8, true, "false", "false"}, Lesson{6, false, "false", "false"},
                     Lesson{2, true, "true", "true"}}) {
        SCOPED_TRACE(l.level);
        engine.reset();
        // 500 coins cover the price, so the purchase below goes through without a video and any
        // change before it would stand out.
        freshEngine({.level = l.level, .coins = 500});
        Database::SetGethealthtutorialstatus(l.health ? l.flagBefore : "false");
        Database::SetGetpowertutorialstatus(l.health ? "false" : l.flagBefore);
        buildArena({.level = l.level, .coins = 500});
        seconds(2.5f);
        EXPECT_FALSE(Gamemanager::Inputrestricted);
        EXPECT_FALSE(mi.tutorial->Blackimg->isOn());
        EXPECT_EQ(Database::Totalcoins(), 500);
        ui->Showincreasepowerbuttons();
        // Power is bought in all three rows, even where the level teaches health, and the health
        // offer must still go. The health flag must come through this purchase unchanged.
        ui->Increasepowerbuttonfunc();
        EXPECT_FALSE(ui->Increasehealthbutton->isOn()) << "the registered tutorial still ends the offers";
        EXPECT_EQ(Database::Gethealthtutorialstatus(), l.health ? l.flagAfter : "false");
    }
}

TEST_F(TutorialTest, OtherLevelsRemoveTheTutorial) {
    freshEngine({.level = 5, .coins = 100});
    buildArena({.level = 5, .coins = 100});
    frames(2);
    // Both the registered instance and the component in the scene must be gone; one left without
    // the other would still affect purchases or the scene.
    EXPECT_EQ(Tutorial::Instance(), nullptr);
    EXPECT_EQ(ui->object().engine().findFirstOfType<Tutorial>(), nullptr);
    ui->Showincreasepowerbuttons();
    ui->Increasehealthbuttonfunc();
    // The counterpart of the test above: there the tutorial takes the offers down after a
    // purchase, here nothing does, so the bought upgrade stays on offer.
    EXPECT_TRUE(ui->Increasehealthbutton->isOn()) << "purchases behave as without a tutorial";
    EXPECT_FALSE(Gamemanager::Inputrestricted);
}

// ---------------------------------------------------------------- in the arena as the game builds it

// The real arena, in the order its builder makes the objects, from fresh progress: whichever of
// them starts first, the lesson's block must hold from the first frame.
struct TutorialInTheArena : progtest::Game {
    // Null when there is no game manager yet or it holds no meter, so it can be polled while the
    // arena is still starting.
    Meterpinscript* meter() const {
        Gamemanager* gm = Gamemanager::Instance();
        return gm ? gm->Playermeterscriptref.get() : nullptr;
    }
    // The meter counts as up when it exists, is enabled along with its parents, and its own
    // `Stopchecking` is off; that member is separate from the game manager's static of the same
    // name.
    bool meterUp() const {
        const Meterpinscript* m = meter();
        return m && m->enabledInTree() && !m->Stopchecking;
    }
    // A point of the arena with no control over it: a tap there is meant for the meter.
    glm::vec2 arenaSpot() const {
        // Half across and 0.45 of the height, so (640, 324) on a 1280 x 720 screen.
        const glm::vec2 spot = engine->input().screenSize() * glm::vec2(0.5f, 0.45f);
        // Without a meter or its raycaster the spot goes unchecked. A covering graphic is recorded
        // as a failure but the spot is still returned, as the fatal assertions cannot be used in a
        // function that returns a value.
        if (const Meterpinscript* m = meter(); m && m->_Raycaster)
            for (const kd::UiHit& h : m->_Raycaster->castRay(spot))
                ADD_FAILURE() << "an interface graphic on layer " << h.layer << " covers the tap spot";
        return spot;
    }
    // Press and release both come before the one frame that is run, so the game has to notice a
    // tap that begins and ends within a single frame.
    void tap(glm::vec2 at) {
        engine->input().pressPointer(at);
        engine->input().releasePointer();
        frames(1);
    }
};

TEST_F(TutorialInTheArena, TapsTheMomentTheMeterShowsDoNotKickAndTheLessonCanBeTaken) {
    struct Case {
        int level;
        bool health;
    };
    bool first = true;
    for (const Case c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.level);
        // The framework sets the fixture up once for the whole test, so the second lesson renews
        // it by hand; otherwise it would start from the progress and flags the first one left.
        if (!first) {  // fresh progress for each lesson
            TearDown();
            SetUp();
        }
        first = false;
        enter(c.level);
        ASSERT_NE(Tutorial::Instance(), nullptr);
        ASSERT_TRUE(until([&] { return meterUp(); }, 5.0f)) << "the meter never showed";
        UIcontrol& ui = *UIcontrol::Obj;
        Basescript& player = *Gamemanager::Instance()->Player;
        const glm::vec2 spot = arenaSpot();
        // The taps only prove something in the gap between the meter's showing and the lesson's at
        // 2.1 s, when nothing on screen tells the player to wait.
        ASSERT_FALSE(shown(Tutorial::Instance()->Blackimg)) << "the taps must come before the lesson shows";
        // A new player taps at once and keeps tapping through the first tenth of a second.
        for (int i = 0; i < 6; ++i) tap(spot);
        seconds(0.3f);  // the lesson has shown by now (2.1 s after the start)
        EXPECT_FALSE(player.Isplayerperformedaction) << "a tap kicked during the lesson";
        EXPECT_TRUE(Gamemanager::Inputrestricted);
        kd::SceneObject* taught = (c.health ? ui.Increasehealthbutton : ui.Increasepowerbutton).get();
        ASSERT_NE(taught, nullptr);
        EXPECT_TRUE(taught->activeInTree()) << "the taught upgrade was taken away";
        EXPECT_TRUE(shown(Tutorial::Instance()->Blackimg));
        ASSERT_TRUE(click(taught)) << "the taught upgrade cannot be bought";
        EXPECT_FALSE(Gamemanager::Inputrestricted);
        EXPECT_FALSE(shown(Tutorial::Instance()->Blackimg));
        EXPECT_EQ(c.health ? Database::Gethealthtutorialstatus() : Database::Getpowertutorialstatus(),
                  "true");
        // The closing tap uses the same spot as the blocked ones, so the meter must still be up
        // for the kick to show that the block alone had held them back.
        ASSERT_TRUE(meterUp());
        tap(spot);
        frames(2);
        EXPECT_TRUE(player.Isplayerperformedaction) << "after the lesson a tap kicks";
    }
}

}  // namespace
}  // namespace kdtest
