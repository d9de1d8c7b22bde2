// Upgrades and boosts: the captions and faces by the balance, buying with coins, asking for a video
// when short, the request codes, the grants in the next after-frame step (none on a result screen),
// and when each offer comes and goes.
#include "tests/scene/interface_test_support.h"

namespace kdtest {
namespace {

using UpgradeTest = InterfaceArena;

// At level 1 an upgrade costs 50, so 49 is one coin short and 50 is just enough: the price face
// must show when the balance equals the price.
TEST_F(UpgradeTest, FacesAndCaptionsAtFortyNineAndFiftyCoins) {
    struct Case {
        int coins;
        bool priceFace;
        const char* line;
    };
    for (Case c : {Case{49, false, "Coins unavailable"}, Case{50, true, "Coins available"}}) {
        SCOPED_TRACE(c.coins);
        engine.reset();
        freshEngine({.coins = c.coins});
        // The capture starts before the arena is built, so lines written while the objects start
        // are counted too.
        kd::log::Capture log;
        buildArena({.coins = c.coins});
        frames(1);
        EXPECT_EQ(ui->Playerhealthpricesetup->isOn(), c.priceFace);
        EXPECT_EQ(ui->Playerhealthwatchvideosetup->isOn(), !c.priceFace);
        EXPECT_EQ(ui->Playerpowerpricesetup->isOn(), c.priceFace);
        EXPECT_EQ(ui->Playerpowerwatchvideosetup->isOn(), !c.priceFace);
        EXPECT_EQ(text(ui->Playerhealthleveltext), "1");
        // Two lines, matching the two upgrades, each of which compares its price with the balance.
        EXPECT_EQ(log.count(c.line), 2u);
        // The price text is checked only when its face is shown; the hidden face may hold any
        // text.
        if (c.priceFace) {
            EXPECT_EQ(text(ui->PlayerHelathprictext), "50");
        }
    }
}

// One purchase at the exact price: 50 - 50 leaves 0 coins, the level goes from 1 to 2 and the
// health from 100 to 125. The captions must follow within the same call, as no frame runs
// afterwards.
TEST_F(UpgradeTest, BuyingHealthWithCoins) {
    freshEngine({.coins = 50});
    buildArena({.coins = 50});
    frames(3);
    ui->Increasehealthbuttonfunc();
    EXPECT_EQ(Database::Totalcoins(), 0);
    EXPECT_EQ(Database::Playerhealthlevelvalue(), 2);
    EXPECT_EQ(Database::GetPlayerhealthvalue(), 125);
    EXPECT_EQ(text(ui->Playerhealthleveltext), "2");
    EXPECT_EQ(text(ui->Coinstext), "0");
    EXPECT_TRUE(ui->Playerhealthwatchvideosetup->isOn()) << "100 is out of reach now";
    EXPECT_EQ(ads->shown, 0);
}

// 100 coins pay for both upgrades at level 1. After the first, 50 are left: power now costs 100
// and turns to its video face, while health still costs 50 and keeps its price. The second
// purchase empties the balance.
TEST_F(UpgradeTest, BothUpgradesOnOneTurnEachRefreshingBothCaptions) {
    freshEngine({.coins = 100});
    buildArena({.coins = 100});
    frames(3);
    ui->Showincreasepowerbuttons();
    ui->Increasepowerbuttonfunc();
    EXPECT_EQ(Database::Totalcoins(), 50);
    EXPECT_EQ(text(ui->PlayerPowerleveltext), "2");
    EXPECT_EQ(text(ui->PlayerPowerpricetext), "50") << "the old price stays written; its face is hidden";
    EXPECT_TRUE(ui->Playerpowerwatchvideosetup->isOn());
    EXPECT_TRUE(ui->Playerhealthpricesetup->isOn()) << "health at 50 is still affordable";
    // `GetPlayerpowervalue` is the kick's strength, 35 at level 1 and 45 at level 2; the similarly
    // named `Playerpowervalue` checked below is the level itself.
    EXPECT_EQ(Database::GetPlayerpowervalue(), 45);
    ui->Increasehealthbuttonfunc();
    EXPECT_EQ(Database::Totalcoins(), 0);
    EXPECT_EQ(text(ui->Coinstext), "0");
    EXPECT_TRUE(ui->Playerhealthwatchvideosetup->isOn());
    EXPECT_EQ(Database::Playerhealthlevelvalue(), 2);
    EXPECT_EQ(Database::Playerpowervalue(), 2);
    EXPECT_TRUE(shown(ui->Increasehealthbutton)) << "buying withdraws no offer";
}

// `WatchVideoCount` holds the code of the latest request: 1 power attack, 2 power defence, 3
// health, 4 power. Each request overwrites it, so it is read straight after each call.
TEST_F(UpgradeTest, ShortOfCoinsAsksForAVideoWithItsCode) {
    buildArena({.coins = 10});
    frames(2);
    kd::log::Capture log;
    // Set to true first, so that finding it false afterwards shows the request cleared it.
    ui->Watchincreasehealth = true;
    ui->Increasehealthbuttonfunc();
    EXPECT_TRUE(log.contains("Watch ad to unlock"));
    EXPECT_FALSE(ui->Watchincreasehealth) << "cleared before asking";
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(UIcontrol::WatchVideoCount, 3);
    EXPECT_EQ(Database::Totalcoins(), 10) << "never negative";
    ui->Increasepowerbuttonfunc();
    EXPECT_EQ(UIcontrol::WatchVideoCount, 4);
    ui->Enablepowerattack();
    EXPECT_EQ(UIcontrol::WatchVideoCount, 1);
    ui->Enablepowerdefense();
    EXPECT_EQ(UIcontrol::WatchVideoCount, 2);
    // Four requests, four videos: the two boosts ask for one as well, whatever the balance.
    EXPECT_EQ(ads->shown, 4);
}

TEST_F(UpgradeTest, GrantsLandInTheNextAfterFrameStep) {
    buildArena({.coins = 0});
    frames(3);
    // Power attack.
    ui->Enablepowerattack();
    // Stands for a video watched to its end. The reward goes to whichever request was made last,
    // so each one is earned before the next is asked for.
    FakeAdManager::earnReward();
    EXPECT_EQ(player->powerAttacks, 0) << "only a flag until the controller's after-frame step";
    frames(1);
    EXPECT_EQ(player->powerAttacks, 1);
    // A second frame with no new reward shows that the flag is used up when the grant is made.
    frames(1);
    EXPECT_EQ(player->powerAttacks, 1) << "once";
    // Power defence.
    ui->Enablepowerdefense();
    FakeAdManager::earnReward();
    frames(1);
    EXPECT_EQ(player->powerDefences, 1);
    // Power upgrade by video: the kick power rises at once, the caption keeps the old level.
    ui->Increasepowerbuttonfunc();
    FakeAdManager::earnReward();
    frames(1);
    EXPECT_EQ(Database::GetPlayerpowervalue(), 45);
    EXPECT_EQ(Database::Playerpowervalue(), 2);
    // The stored level is already 2, but the grant does not rewrite the caption; a purchase with
    // coins does.
    EXPECT_EQ(text(ui->PlayerPowerleveltext), "1");
    // Health upgrade by video.
    ui->Increasehealthbuttonfunc();
    FakeAdManager::earnReward();
    frames(1);
    // The video gives the same step as 50 coins would: health from 100 to 125 and level 2.
    EXPECT_EQ(Database::GetPlayerhealthvalue(), 125);
    EXPECT_EQ(Database::Playerhealthlevelvalue(), 2);
}

TEST_F(UpgradeTest, NoGrantWhileAResultScreenShows) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "level complete" : "level fail");
        engine.reset();
        buildArena({.coins = 0});
        frames(2);
        (complete ? ui->Lcset : ui->Lfset)->setOn(true);
        // The codes are written directly, so all four rewards are earned before a single frame
        // runs and every kind of grant is pending at once.
        for (int code = 1; code <= 4; ++code) {
            UIcontrol::WatchVideoCount = code;
            FakeAdManager::earnReward();
        }
        frames(2);
        EXPECT_EQ(player->powerAttacks + player->powerDefences, 0);
        // 100 and 35 are the level 1 values, so neither upgrade got through; the line above covers
        // both boosts.
        EXPECT_EQ(Database::GetPlayerhealthvalue(), 100);
        EXPECT_EQ(Database::GetPlayerpowervalue(), 35);
    }
}

TEST_F(UpgradeTest, BoostWithoutAnAdManagerWithdrawsTheOffersAndGrantsNothing) {
    buildArena({.ads = false});
    frames(2);
    ui->Enablepowebutton();
    ui->Showincreasepowerbuttons();
    // The offers must be up first, or finding them hidden after the call would prove nothing.
    ASSERT_TRUE(shown(ui->Powerattackbutton));
    ui->Enablepowerattack();
    EXPECT_EQ(UIcontrol::WatchVideoCount, 0) << "no manager: no code";
    for (auto* o : {&ui->Powerattackbutton, &ui->Powerdefensebutton, &ui->Increasehealthbutton,
                    &ui->Increasepowerbutton, &ui->Taptokickobj, &ui->Upgradebutton})
        EXPECT_FALSE(shown(*o)) << (*o)->name();
    // Grants land in an after-frame step, so frames have to pass before the missing power attack
    // means anything.
    frames(2);
    EXPECT_EQ(player->powerAttacks, 0);
}

TEST_F(UpgradeTest, OffersOverAMatch) {
    buildArena();
    frames(2);
    // First showing of the meter: the power attack and, once per match, the upgrades and the hint.
    ui->Enablepowebutton();
    // The upgrades and the hint come up on the first call of a match only; the same call on the
    // second turn below must leave them hidden.
    ui->Showincreasepowerbuttons();
    for (auto* o : {&ui->Powerattackbutton, &ui->Increasehealthbutton, &ui->Increasepowerbutton,
                    &ui->Taptokickobj, &ui->Upgradebutton})
        EXPECT_TRUE(shown(*o)) << (*o)->name();
    ui->Disableincreasebuttons();   // the tap
    ui->EnablepoweDefensebutton();  // the player's turn ends
    EXPECT_TRUE(shown(ui->Powerdefensebutton));
    ui->Disableincreasebuttons();  // the opponent attacks
    EXPECT_FALSE(shown(ui->Powerdefensebutton));
    // Second player turn: the power attack again, the upgrades not.
    ui->Enablepowebutton();
    ui->Showincreasepowerbuttons();
    EXPECT_TRUE(shown(ui->Powerattackbutton));
    EXPECT_FALSE(shown(ui->Increasehealthbutton));
    EXPECT_FALSE(shown(ui->Taptokickobj));
    // Nothing is offered once the match is decided.
    ui->Disableincreasebuttons();
    // Set after the offers are withdrawn, so any button found showing below could only come from
    // the two calls that follow.
    Gamemanager::Stopchecking = true;
    ui->Enablepowebutton();
    ui->EnablepoweDefensebutton();
    EXPECT_FALSE(shown(ui->Powerattackbutton));
    EXPECT_FALSE(shown(ui->Powerdefensebutton));
}

TEST_F(UpgradeTest, NoDefenceOnABonusLevel) {
    buildArena({.level = 5});
    frames(2);
    // The flag is set by hand once the arena has started, and the call that would offer the
    // defence after a turn must then do nothing.
    ui->Isbonuslevel = true;
    ui->EnablepoweDefensebutton();
    EXPECT_FALSE(shown(ui->Powerdefensebutton));
}

TEST_F(UpgradeTest, SettingsControlOpensThePageAndPausesTheFight) {
    buildArena();
    frames(2);
    // The fight must be running beforehand, so that finding it stopped is the settings page's
    // doing; it stops within the call, with no frame in between.
    ASSERT_TRUE(gm->Isgamerunning);
    ui->Showsettingspage();
    EXPECT_TRUE(shown(ui->Settingspageobj));
    EXPECT_FALSE(gm->Isgamerunning);
}

}  // namespace
}  // namespace kdtest
