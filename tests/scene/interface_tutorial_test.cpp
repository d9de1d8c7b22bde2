// The upgrade tutorial: the four lessons, the coin top-up, the input block and its end, the lesson
// flags, and the levels without a lesson.
#include "tests/scene/interface_test_support.h"

#include "engine/ui/Button.h"

namespace kdtest {
namespace {

using TutorialTest = InterfaceArena;

struct Lesson {
    int level;
    bool health;
    const char* flagBefore;
    const char* flagAfter;
};

TEST_F(TutorialTest, TheFourLessonsWithTheCoinTopUp) {
    for (Lesson l : {Lesson{2, true, "false", "true"}, Lesson{3, false, "false", "true"},
                     Lesson{6, false, "true", "false"}, Lesson{8, true, "true", "false"}}) {
        SCOPED_TRACE(l.level);
        engine.reset();
        resetInterfaceStatics();
        freshEngine({.level = l.level, .coins = 0});
        Database::SetGethealthtutorialstatus(l.health ? l.flagBefore : "false");
        Database::SetGetpowertutorialstatus(l.health ? "false" : l.flagBefore);
        if (l.level == 8)
            Database::SetPlayerhealthlevelvalue(2);  // the second lesson costs the current price
        buildArena({.level = l.level, .coins = 0});
        frames(1);
        ASSERT_EQ(Tutorial::Instance(), mi.tutorial);
        EXPECT_TRUE(Gamemanager::Inputrestricted) << "kicking is blocked from the first frame";
        seconds(2.0f);
        EXPECT_FALSE(mi.tutorial->Blackimg->activeSelf()) << "not before 2.1 s";
        ui->Showincreasepowerbuttons();  // the meter's first showing, at 2 s
        seconds(0.2f);
        EXPECT_TRUE((l.health ? ui->Increasehealthbutton : ui->Increasepowerbutton)->activeSelf());
        EXPECT_FALSE((l.health ? ui->Increasepowerbutton : ui->Increasehealthbutton)->activeSelf());
        const int price = (l.level == 8 ? 2 : 1) * 50;
        EXPECT_EQ(Database::Totalcoins(), price) << "topped up to the price exactly";
        EXPECT_TRUE(mi.tutorial->Blackimg->activeSelf());
        EXPECT_TRUE((l.health ? mi.tutorial->Healthupgradeset : mi.tutorial->Powerupgradeset)->activeSelf());
        EXPECT_EQ(text(l.health ? ui->PlayerHelathprictext : ui->PlayerPowerpricetext),
                  std::to_string(price));
        EXPECT_TRUE((l.health ? ui->Playerhealthpricesetup : ui->Playerpowerpricesetup)->activeSelf());
        if (l.health)
            ui->Increasehealthbuttonfunc();
        else
            ui->Increasepowerbuttonfunc();
        EXPECT_EQ(Database::Totalcoins(), 0);
        EXPECT_FALSE(Gamemanager::Inputrestricted) << "kicking works again";
        EXPECT_FALSE(mi.tutorial->Blackimg->activeSelf());
        EXPECT_FALSE(ui->Increasehealthbutton->activeSelf());
        EXPECT_FALSE(ui->Increasepowerbutton->activeSelf());
        EXPECT_EQ(l.health ? Database::Gethealthtutorialstatus() : Database::Getpowertutorialstatus(),
                  l.flagAfter);
    }
}

TEST_F(TutorialTest, TheTaughtButtonStaysUsableAndTheOtherGoes) {
    freshEngine({.level = 2, .coins = 0});
    buildArena({.level = 2, .coins = 0});
    seconds(2.0f);
    ui->Showincreasepowerbuttons();  // both offered before the lesson starts
    seconds(0.2f);
    EXPECT_FALSE(ui->Increasepowerbutton->activeSelf());
    EXPECT_TRUE(ui->Increasehealthbutton->activeSelf());
    EXPECT_TRUE(mi.tutorial->Helathupgradebutton->usable());
}

TEST_F(TutorialTest, NoTopUpWhenTheCoinsCoverThePrice) {
    freshEngine({.level = 2, .coins = 80});
    buildArena({.level = 2, .coins = 80});
    seconds(2.2f);
    EXPECT_EQ(Database::Totalcoins(), 80);
    ui->Increasehealthbuttonfunc();
    EXPECT_EQ(Database::Totalcoins(), 30);
}

TEST_F(TutorialTest, NoLessonWhenItsFlagSaysSoButPurchasesStillEndTheOffers) {
    for (Lesson l : {Lesson{8, true, "false", "false"}, Lesson{6, false, "false", "false"},
                     Lesson{2, true, "true", "true"}}) {
        SCOPED_TRACE(l.level);
        engine.reset();
        resetInterfaceStatics();
        freshEngine({.level = l.level, .coins = 500});
        Database::SetGethealthtutorialstatus(l.health ? l.flagBefore : "false");
        Database::SetGetpowertutorialstatus(l.health ? "false" : l.flagBefore);
        buildArena({.level = l.level, .coins = 500});
        seconds(2.5f);
        EXPECT_FALSE(Gamemanager::Inputrestricted);
        EXPECT_FALSE(mi.tutorial->Blackimg->activeSelf());
        EXPECT_EQ(Database::Totalcoins(), 500);
        ui->Showincreasepowerbuttons();
        ui->Increasepowerbuttonfunc();
        EXPECT_FALSE(ui->Increasehealthbutton->activeSelf())
            << "the registered tutorial still ends the offers";
        EXPECT_EQ(Database::Gethealthtutorialstatus(), l.health ? l.flagAfter : "false");
    }
}

TEST_F(TutorialTest, OtherLevelsRemoveTheTutorial) {
    freshEngine({.level = 5, .coins = 100});
    buildArena({.level = 5, .coins = 100});
    frames(2);
    EXPECT_EQ(Tutorial::Instance(), nullptr);
    EXPECT_EQ(ui->object().engine().findObjectOfType<Tutorial>(), nullptr);
    ui->Showincreasepowerbuttons();
    ui->Increasehealthbuttonfunc();
    EXPECT_TRUE(ui->Increasehealthbutton->activeSelf()) << "purchases behave as without a tutorial";
    EXPECT_FALSE(Gamemanager::Inputrestricted);
}

}  // namespace
}  // namespace kdtest
