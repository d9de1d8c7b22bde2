// The HUD: the slide-in of the bands, the health bars and counters after hits, the health-upgrade
// fill (with the purchase-during-a-fill and fill-after-death rules), and the start-of-match captions.
#include "tests/scene/interface_test_support.h"

namespace kdtest {
namespace {

using HudTest = InterfaceArena;

TEST_F(HudTest, BandsAreOutOfViewForTheFirstSecondAndInPlaceAtTwo) {
    buildArena();
    frames(1);
    struct Band {
        kd::Ref<kd::SceneObject> obj;
        glm::vec3 away;
    };
    const Band bands[] = {{ui->Header, {0, 500, 0}},
                          {ui->Footer, {0, -500, 0}},
                          {ui->Leftset, {-500, 0, 0}},
                          {ui->Rightset, {500, 0, 0}}};
    for (const Band& b : bands) EXPECT_EQ(b.obj->transform().positionInParent(), b.away) << b.obj->name();
    seconds(0.98f);  // just short of 1 s: still waiting
    for (const Band& b : bands) EXPECT_EQ(b.obj->transform().positionInParent(), b.away) << b.obj->name();
    seconds(0.52f);  // 1.5 s: under way
    const float y = ui->Header->transform().positionInParent().y;
    EXPECT_GT(y, 0.0f);
    EXPECT_LT(y, 500.0f);
    frames(30);  // 2 s
    for (const Band& b : bands)
        EXPECT_EQ(b.obj->transform().positionInParent(), glm::vec3(0.0f)) << b.obj->name();
}

// The finishing kick's slow motion clears the top of the screen (the header with both health
// panels and the pills) and leaves the other bands; a finish the opponent survives (a defence halved
// the kick) brings the header back, a knock-out leaves every band out.
TEST_F(HudTest, TheHeaderSlidesOutForTheFinishAndBackWhenTheMatchGoesOn) {
    buildArena();
    seconds(2.5f);
    ASSERT_EQ(ui->Header->transform().positionInParent(), glm::vec3(0.0f));
    auto finish = [&] {
        gm->rotationvvalue = 90.0f;
        gm->Checkfinishmove = true;
        engine->clock().setGameSpeed(0.75f);
    };
    auto headerY = [&] { return ui->Header->transform().positionInParent().y; };

    finish();
    frames(1);
    EXPECT_LT(headerY(), 500.0f) << "slides, does not jump";
    seconds(0.5f);
    EXPECT_FLOAT_EQ(headerY(), 500.0f) << "out of view well before the impact";
    EXPECT_EQ(ui->Footer->transform().positionInParent(), glm::vec3(0.0f));
    EXPECT_EQ(ui->Leftset->transform().positionInParent(), glm::vec3(0.0f));
    EXPECT_EQ(ui->Rightset->transform().positionInParent(), glm::vec3(0.0f));
    // The director ends its finish after 1.5 s of scaled time; the rival is still standing.
    ASSERT_TRUE(gm->Checkfinishmove);
    seconds(2.5f);
    ASSERT_FALSE(gm->Checkfinishmove);
    seconds(1.0f);
    EXPECT_EQ(ui->Header->transform().positionInParent(), glm::vec3(0.0f))
        << "back for the rest of the match";

    // A finish that knocks the rival out: the header never comes back, the other bands follow it.
    finish();
    seconds(0.5f);
    rival->CHeckhealthvalue(999);
    seconds(4.0f);
    ASSERT_FALSE(gm->Checkfinishmove);
    EXPECT_FLOAT_EQ(headerY(), 500.0f);
    EXPECT_FLOAT_EQ(ui->Footer->transform().positionInParent().y, -500.0f);
}

TEST_F(HudTest, FirstFrameCaptionsAndHiddenScreens) {
    freshEngine({.level = 7, .coins = 123});
    Database::SetPlayerhealthlevelvalue(2);
    buildArena({.level = 7, .coins = 123});
    frames(1);
    EXPECT_EQ(text(ui->Levelnumbertext), "LEVEL 7");
    EXPECT_EQ(text(ui->Coinstext), "123");
    EXPECT_EQ(text(ui->Playerhealthleveltext), "2");
    EXPECT_EQ(text(ui->PlayerHelathprictext), "100");
    EXPECT_EQ(text(ui->PlayerPowerpricetext), "50");
    EXPECT_FALSE(shown(ui->Lcset));
    EXPECT_FALSE(shown(ui->Lfset));
    EXPECT_FALSE(shown(ui->Loadingset));
    EXPECT_FALSE(shown(ui->Bounsulevelstrip));
    EXPECT_EQ(UIcontrol::Obj.get(), ui);
}

TEST_F(HudTest, BarJumpsDownEasesUpAndKeepsATenthWhileStanding) {
    buildArena();
    frames(2);
    kd::Image& bar = *ui->AIplayerhealthbar;
    // A hit to 80 %: shown in the same frame.
    rival->Applydamagetome = 20;
    rival->CHeckhealthvalue(20);
    frames(1);
    EXPECT_FLOAT_EQ(bar.fillFraction, 0.8f);
    // A rising target is approached by 5 % of the gap per frame and never passed.
    bar.fillFraction = 0.5f;
    ui->CheckAIPlayerhealthbar(1.0f, 0);
    frames(1);
    EXPECT_NEAR(bar.fillFraction, 0.525f, 1e-6f);
    frames(1);
    EXPECT_NEAR(bar.fillFraction, 0.54875f, 1e-6f);
    for (int i = 0; i < 400; ++i) {
        frames(1);
        ASSERT_LE(bar.fillFraction, 1.0f);
    }
    // A standing fighter's sliver: a target under a tenth shows for one frame, then the bar holds
    // at 0.1. A knocked-out fighter's bar (target 0, or below after an overkill) is empty at once
    // and stays empty.
    struct Low {
        float target;
        float held;
    };
    for (Low c : {Low{0.05f, 0.1f}, Low{0.0f, 0.0f}, Low{-0.2f, 0.0f}}) {
        SCOPED_TRACE(c.target);
        bar.fillFraction = 1.0f;
        ui->CheckAIPlayerhealthbar(c.target, 0);
        frames(1);
        EXPECT_FLOAT_EQ(bar.fillFraction, std::max(c.target, 0.0f));
        for (int i = 0; i < 30; ++i) {
            frames(1);
            ASSERT_FLOAT_EQ(bar.fillFraction, c.held) << "frame " << i;
        }
    }
}

// The blow that knocks a fighter out leaves its bar empty and its number at 0 on every frame after
// it, while the interface slides away, whichever side falls and however far past zero the blow goes.
TEST_F(HudTest, AKnockOutShowsAnEmptyBarAndZeroUntilTheEnd) {
    struct Case {
        bool playerFalls;
        int health;
        int blow;
    };
    for (Case c : {Case{true, 30, 32}, Case{true, 12, 12}, Case{false, 40, 75}}) {
        SCOPED_TRACE(testing::Message()
                     << (c.playerFalls ? "player" : "rival") << " " << c.health << "-" << c.blow);
        engine.reset();
        buildArena({.playerHealth = 100, .rivalHealth = 100});
        seconds(2.5f);
        Standin& loser = c.playerFalls ? *player : *rival;
        const kd::Image& bar = c.playerFalls ? *ui->Playerhealthbar : *ui->AIplayerhealthbar;
        const kd::Ref<kd::Text>& number = c.playerFalls ? ui->Playerhealthtext : ui->AIplayerheathtext;
        loser.CHeckhealthvalue(100 - c.health);  // worn down first
        seconds(1.5f);
        ASSERT_EQ(text(number), std::to_string(c.health));
        loser.CHeckhealthvalue(c.blow);
        ASSERT_TRUE(loser.Isdead);
        for (int i = 0; i < 240; ++i) {
            frames(1);
            ASSERT_FLOAT_EQ(bar.fillFraction, 0.0f) << "frame " << i;
            ASSERT_EQ(text(number), "0") << "frame " << i;
        }
    }
}

TEST_F(HudTest, DamageCounterCountsDownOverOneSecondOfScaledTime) {
    struct Case {
        float gameSpeed;
        float realSecondsToZero;
    };
    for (Case c : {Case{1.0f, 1.0f}, Case{0.75f, 1.3333f}}) {
        SCOPED_TRACE(c.gameSpeed);
        engine.reset();
        buildArena({.playerHealth = 150});
        frames(2);
        engine->clock().setGameSpeed(c.gameSpeed);
        player->CHeckhealthvalue(30);  // 150 → 120, 80 %
        EXPECT_TRUE(shown(ui->Playerdamagetext->object()));
        frames(1);
        EXPECT_EQ(text(ui->Playerhealthtext), "120") << "the number follows the bar, which has jumped";
        const std::string first = text(ui->Playerdamagetext);
        EXPECT_TRUE(first == "-30" || first == "-29") << first;
        // Half way through, half the damage is left.
        frames(static_cast<int>(std::lround(c.realSecondsToZero * 0.5f / kFrame)) - 1);
        const int left = std::stoi(text(ui->Playerdamagetext).substr(1));
        EXPECT_GE(left, 14);
        EXPECT_LE(left, 15);
        frames(static_cast<int>(std::lround(c.realSecondsToZero * 0.5f / kFrame)) + 1);
        EXPECT_EQ(text(ui->Playerdamagetext), "-0");
        // The counter then hides itself at once: a "-0" left standing reads as a hit for nothing.
        frames(static_cast<int>(std::lround(0.1f / c.gameSpeed / kFrame)));
        EXPECT_FALSE(ui->Playerdamagetext->object().isOn());
    }
}

TEST_F(HudTest, OnlyTheSideHitLastAnimatesItsCounters) {
    buildArena();
    frames(2);
    player->CHeckhealthvalue(10);
    frames(10);
    const std::string playerCount = text(ui->Playerdamagetext);
    rival->CHeckhealthvalue(40);
    frames(20);
    EXPECT_EQ(text(ui->Playerdamagetext), playerCount);
    EXPECT_NE(text(ui->AIplayerdamagetext), "-40");
    EXPECT_EQ(text(ui->AIplayerheathtext), "60");
}

TEST_F(HudTest, HealthUpgradeCounterRunsOnTwentyFiveFrames) {
    buildArena({.coins = 50});
    frames(3);
    ui->Increasehealthbuttonfunc();
    EXPECT_TRUE(shown(ui->Playerhealthbarincreasetext->object()));
    EXPECT_EQ(Database::GetPlayerhealthvalue(), 125);
    for (int i = 1; i <= 25; ++i) {
        frames(1);
        EXPECT_EQ(text(ui->Playerhealthbarincreasetext), " + " + std::to_string(25 - i));
        EXPECT_EQ(player->Healthvalue, 100 + i);
        EXPECT_EQ(text(ui->Playerhealthtext), std::to_string(100 + i));
    }
    EXPECT_FALSE(ui->Playerhealthbarincreasetext->object().isOn());
    EXPECT_EQ(player->Initialhealthvalue, 125);
    frames(5);
    EXPECT_EQ(player->Healthvalue, 125) << "the fill has stopped";
}

// Two purchases while the first fill is still running: nothing is lost, neither in the fill nor in
// the store, and the maximum ends 50 higher.
TEST_F(HudTest, PurchaseDuringAFillAddsToIt) {
    freshEngine({.coins = 150});
    buildArena({.coins = 150});
    frames(3);
    ui->Increasehealthbuttonfunc();  // 50 coins
    frames(10);
    ui->Increasehealthbuttonfunc();  // 100 coins
    EXPECT_EQ(Database::GetPlayerhealthvalue(), 150);
    EXPECT_EQ(text(ui->Playerhealthbarincreasetext), " + 15") << "not yet redrawn";
    frames(1);
    EXPECT_EQ(text(ui->Playerhealthbarincreasetext), " + 39");
    frames(39);
    EXPECT_EQ(player->Healthvalue, 150);
    EXPECT_EQ(player->Initialhealthvalue, 150);
    EXPECT_FALSE(ui->Playerhealthbarincreasetext->object().isOn());
    EXPECT_EQ(Database::Totalcoins(), 0);
    EXPECT_EQ(Database::Playerhealthlevelvalue(), 3);
}

// A reward that arrives after the fighter was hurt stores the maximum + 25, not the hurt health + 25.
TEST_F(HudTest, UpgradeAfterAHitNeverLowersTheStoredHealth) {
    buildArena({.coins = 0});
    Database::SetPlayerhealthvalue(100);
    frames(3);
    player->CHeckhealthvalue(60);
    frames(2);
    ui->Increasehealthbuttonfunc();  // coins short: a video
    FakeAdManager::earnReward();
    frames(1);
    EXPECT_EQ(Database::GetPlayerhealthvalue(), 125);
    frames(30);
    EXPECT_EQ(player->Healthvalue, 65) << "the fill adds 25 to what it had";
    EXPECT_EQ(player->Initialhealthvalue, 125);
}

TEST_F(HudTest, FillStopsWhenTheFighterFallsOrTheMatchEnds) {
    for (bool playerFalls : {true, false}) {
        SCOPED_TRACE(playerFalls ? "player knocked out" : "opponent knocked out");
        engine.reset();
        buildArena({.coins = 50});
        frames(3);
        ui->Increasehealthbuttonfunc();
        frames(5);
        if (playerFalls)
            player->CHeckhealthvalue(500);
        else
            rival->CHeckhealthvalue(500);
        const int health = player->Healthvalue;
        frames(30);
        EXPECT_EQ(player->Healthvalue, health) << "no point added after the knock-out";
        EXPECT_FALSE(ui->Playerhealthbarincreasetext->object().isOn());
        EXPECT_EQ(player->Initialhealthvalue, 125) << "the purchase still counts toward the maximum";
        EXPECT_EQ(Database::GetPlayerhealthvalue(), 125);
    }
}

TEST_F(HudTest, WithoutFightersOnlyTheGrantsRun) {
    buildArena({.fighters = false});
    frames(2);
    ui->Watchincreasepower = true;
    const int power = Database::GetPlayerpowervalue();
    ui->CheckAIPlayerhealthbar(0.3f, 12);
    frames(3);
    EXPECT_EQ(Database::GetPlayerpowervalue(), power + 10) << "grants do not wait for fighters";
    EXPECT_FLOAT_EQ(ui->AIplayerhealthbar->fillFraction, 1.0f) << "bars do";
}

}  // namespace
}  // namespace kdtest
