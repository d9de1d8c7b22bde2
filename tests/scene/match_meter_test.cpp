// The kick meter: pin travel, power by pin height, the label, taps on the interface, the timers.
#include <gtest/gtest.h>

#include <map>

#include "MatchFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTester.h"
#include "engine/ui/UiRect.h"

using test::Arena;

namespace {

// Records the power of every pin height the meter passes through while it swings.
std::map<float, float> sweep(Arena& a, int physicsSteps) {
    std::map<float, float> power;
    for (int i = 0; i < physicsSteps; ++i) {
        a.engine->step(0.02f);  // one physics step per frame
        power[a.meter->Pinobj->transform().positionInParent().y] = a.meter->Hitpower;
    }
    return power;
}

}  // namespace

TEST(KickMeter, PowerByPinHeightWithAndWithoutThePowerAttack) {
    struct Row {
        float heights[2];
        int power;
    };
    const Row rows[] = {
        {{80.0f, 80.0f}, 35},   {{87.5f, 72.5f}, 35},   {{95.0f, 65.0f}, 34},   {{155.0f, 5.0f}, 27},
        {{230.0f, -70.0f}, 19}, {{237.5f, -77.5f}, 18}, {{245.0f, -85.0f}, 17},
    };
    for (int attack : {1, 2}) {
        Arena a;
        ASSERT_TRUE(a.waitForMeter());
        a.player->Powerattackvalue = attack;
        const auto power = sweep(a, 100);
        for (const Row& r : rows)
            for (float h : r.heights) {
                if (h == 80.0f) continue;  // the start height is left at once
                ASSERT_TRUE(power.count(h)) << "pin never at " << h;
                EXPECT_EQ(power.at(h), r.power * attack) << "height " << h << " attack " << attack;
            }
        // It stays within the gauge's travel and turns at both ends.
        EXPECT_EQ(power.begin()->first, -85.0f);
        EXPECT_EQ(power.rbegin()->first, 245.0f);
        // The label shows the stored power during the swing.
        EXPECT_EQ(a.meter->Hitpowertext->text, "35");
    }
}

TEST(KickMeter, AKickShowsItsPowerAndFreezesThePinUntilTheNextShowing) {
    Arena a;
    ASSERT_TRUE(a.waitForMeter());
    sweep(a, 10);  // pin at 155: power 27
    ASSERT_EQ(a.meter->Pinobj->transform().positionInParent().y, 155.0f);
    a.tap();
    a.engine->step(0.0f);  // the tap frame: no physics step
    a.engine->step(0.0f);  // CheckInput
    EXPECT_EQ(a.opponent->Applydamagetome, 27);
    EXPECT_EQ(a.meter->Hitpowertext->text, "27");
    EXPECT_TRUE(a.meter->Stopchecking);
    const float tapTime = a.engine->clock().time();
    const float frozen = a.meter->Pinobj->transform().positionInParent().y;
    sweep(a, 5);
    EXPECT_EQ(a.meter->Pinobj->transform().positionInParent().y, frozen);
    // A later tap is refused: the hide timer still counts from the first one.
    a.tap();
    a.step();
    a.stepSeconds(tapTime + 0.98f - a.engine->clock().time());
    EXPECT_TRUE(a.meter->object().isOn());
    a.stepSeconds(0.05f);
    EXPECT_FALSE(a.meter->object().isOn());
    const int direction = a.meter->Multiplier;
    ASSERT_TRUE(a.waitForMeter(20.0f));
    EXPECT_EQ(a.meter->Pinobj->transform().positionInParent().y, 80.0f);
    a.engine->step(0.02f);
    EXPECT_EQ(a.meter->Pinobj->transform().positionInParent().y, 80.0f + 7.5f * direction);
}

TEST(KickMeter, TapsOnTheInterfaceLayerOrLayerTwelveNeverKick) {
    for (int layer : {5, 12, 0}) {
        Arena a;
        kd::Engine& e = *a.engine;
        kd::SceneObject& hud = e.createObject("Hud");
        hud.attach<kd::Canvas>();
        kd::UiHitTester& ray = hud.attach<kd::UiHitTester>();
        kd::uiRect(hud).stretch();
        kd::SceneObject& button = e.createObject("Button", &hud);
        button.setLayer(layer);
        kd::uiRect(button).place({0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
        button.attach<kd::Image>();
        button.attach<kd::Button>();
        a.meter->_Raycaster = ray;
        ASSERT_TRUE(a.waitForMeter());
        e.input().pressPointer({640.0f, 360.0f});
        a.step(3);
        const bool kicked = a.player->Isactionstarted;
        EXPECT_EQ(kicked, layer == 0) << "layer " << layer;
        EXPECT_EQ(a.meter->hasDelayedCall("disableobjnow"), layer == 0);
    }
}

// Beside a control drawn smaller than a thumb, inside its touch box, a tap is the control's: it
// never kicks as well. Further off it kicks.
TEST(KickMeter, ATapBesideASmallControlIsTheControlsAndNeverKicks) {
    struct Case {
        float x;
        bool kicks;
    };
    for (const Case c : {Case{652.0f, false}, Case{700.0f, true}}) {
        Arena a;
        kd::Engine& e = *a.engine;
        kd::SceneObject& hud = e.createObject("Hud");
        hud.attach<kd::Canvas>();
        kd::UiHitTester& ray = hud.attach<kd::UiHitTester>();
        kd::uiRect(hud).stretch();
        kd::SceneObject& button = e.createObject("Button", &hud);
        button.setLayer(5);
        kd::uiRect(button).place({0.5f, 0.5f}, {0.0f, 0.0f}, {20.0f, 20.0f});  // 630..650 across
        button.attach<kd::Image>();
        button.attach<kd::Button>();
        a.meter->_Raycaster = ray;
        ASSERT_TRUE(a.waitForMeter());
        e.input().pressPointer({c.x, 360.0f});
        a.step(3);
        EXPECT_EQ(a.player->Isactionstarted, c.kicks) << "at x " << c.x;
    }
}

TEST(KickMeter, TwoQuickTapsFireOneKickAndTheMeterHidesASecondAfterTheLast) {
    Arena a;
    ASSERT_TRUE(a.waitForMeter());
    a.tap();
    a.engine->step(0.0f);
    a.tap();  // before CheckInput has run: everything is rescheduled
    a.engine->step(0.0f);
    const float secondTap = a.engine->clock().time();
    a.step();
    EXPECT_TRUE(a.player->Isactionstarted);
    EXPECT_EQ(a.opponent->Applydamagetome, 35);
    a.stepSeconds(secondTap + 0.95f - a.engine->clock().time());
    EXPECT_TRUE(a.meter->object().isOn());
    a.stepSeconds(0.1f);
    EXPECT_FALSE(a.meter->object().isOn());
}

TEST(KickMeter, TapsAreDroppedWhileInputIsRestricted) {
    Arena a;
    ASSERT_TRUE(a.waitForMeter());
    Gamemanager::Inputrestricted = true;
    a.tap();
    a.step(3);
    EXPECT_FALSE(a.player->Isactionstarted);
    EXPECT_FALSE(a.meter->hasDelayedCall("CheckInput"));
    Gamemanager::Inputrestricted = false;
    a.tap();
    a.step(2);
    EXPECT_TRUE(a.player->Isactionstarted);
}
