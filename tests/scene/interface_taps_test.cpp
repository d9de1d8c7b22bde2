// Taps and the kick meter: a tap on any control of the interface presses it and never kicks, a tap
// on the arena kicks. The real meter, its hit test against the interface canvas, and the event system.
#include "tests/scene/interface_test_support.h"

#include <vector>

#include "content/match/KickMeter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiHitTester.h"
#include "engine/ui/UiLayout.h"
#include "game/match/Meterpinscript.h"

namespace kdtest {
namespace {

struct TapTest : InterfaceArena {
    Meterpinscript* meter = nullptr;

    void buildWithMeter(int coins = 500) {
        freshEngine({.level = 9, .coins = coins});
        buildArena({.level = 9, .coins = coins});
        meter = &kd::content::buildKickMeter(*engine);
        meter->_Raycaster = mi.hitTester;
        gm->Playermeterobj = &meter->object();
        gm->Playermeterscriptref = meter;
        seconds(2.3f);  // play has started; the director has shown the meter
        ASSERT_TRUE(meter->object().activeInTree());
    }

    glm::vec2 centreOf(const kd::SceneObject& o) {
        std::vector<kd::UiElement> elems;
        kd::layoutCanvas(*ui->object().findComponent<kd::Canvas>(), engine->input().screenSize(), elems);
        for (const auto& e : elems)
            if (e.object == &o)
                return glm::vec2(e.toScreen * glm::vec3((e.rect.min + e.rect.max) * 0.5f, 1.0f));
        ADD_FAILURE() << "not laid out: " << o.name();
        return {};
    }

    void tap(glm::vec2 p) {
        engine->input().pressPointer(p);
        frames(1);
        engine->input().releasePointer();
        frames(1);
    }

    std::vector<kd::Button*> visibleButtons() {
        std::vector<kd::Button*> all, out;
        ui->object().findAllInChildren(all);
        for (auto* b : all)
            if (b->usable() && b->object().transform().scaleInParent().x > 0.0f) out.push_back(b);
        return out;
    }
};

TEST_F(TapTest, EveryControlTakesItsTapAndNoneKicks) {
    buildWithMeter();
    // The meter's first showing offered the upgrades and the power attack; bring the defence too,
    // so every control is on screen at once.
    ASSERT_TRUE(ui->Increasehealthbutton->isOn());
    ui->Powerdefensebutton->setOn(true);
    const auto buttons = visibleButtons();
    ASSERT_EQ(buttons.size(), 6u) << "two upgrades, the upgrade page, two boosts, settings";
    for (kd::Button* b : buttons) {
        SCOPED_TRACE(b->object().name());
        int clicks = 0;
        b->onTap.subscribe([&clicks] { ++clicks; });
        tap(centreOf(b->object()));
        EXPECT_EQ(clicks, 1);
        EXPECT_FALSE(meter->hasDelayedCall("CheckInput")) << "a tap on a control never kicks";
        // Put back what the press did, so the next control is reachable.
        if (ui->Settingspageobj->isOn()) mi.settings->Closebuttonfunc();
        ui->Enablepowebutton();
        ui->Powerdefensebutton->setOn(true);
        ui->Increasehealthbutton->setOn(true);
        ui->Increasepowerbutton->setOn(true);
        ui->Upgradebutton->setOn(true);
        b->onTap.removeAllListeners();
    }
    // The panels are controls too: a tap on a health panel or the level caption does not kick.
    for (auto* o : {&ui->Playerhealthsetup, &ui->AIplayerhealthsetup}) {
        tap(centreOf(**o));
        EXPECT_FALSE(meter->hasDelayedCall("CheckInput")) << (*o)->name();
    }
    tap(centreOf(*ui->Levelnumbertext->object().parent()));
    EXPECT_FALSE(meter->hasDelayedCall("CheckInput"));
    // The arena kicks, and the offers go.
    tap({640.0f, 400.0f});
    EXPECT_TRUE(player->Isplayerperformedaction || meter->hasDelayedCall("CheckInput"));
    EXPECT_FALSE(ui->Powerattackbutton->isOn());
    EXPECT_FALSE(ui->Increasehealthbutton->isOn());
}

TEST_F(TapTest, TheTapToKickHintAndTheMeterLetTheTapThrough) {
    buildWithMeter();
    ASSERT_TRUE(ui->Taptokickobj->activeInTree()) << "offered with the meter's first showing";
    tap(centreOf(*ui->Taptokickobj));
    EXPECT_TRUE(player->Isplayerperformedaction || meter->hasDelayedCall("CheckInput"))
        << "the hint invites the tap; it must not swallow it";
}

TEST_F(TapTest, TheTutorialOverlayLeavesOnlyTheTaughtButtonPressable) {
    freshEngine({.level = 2, .coins = 0});
    buildArena({.level = 2, .coins = 0});
    meter = &kd::content::buildKickMeter(*engine);
    meter->_Raycaster = mi.hitTester;
    gm->Playermeterobj = &meter->object();
    gm->Playermeterscriptref = meter;
    seconds(2.3f);
    ASSERT_TRUE(mi.tutorial->Blackimg->isOn());
    // The settings control and the upgrade-page control lie under the overlay: it takes their taps.
    int rosters = 0;
    Interfacelinks::showRosterUpgrade = [&] { return ++rosters, true; };
    tap(centreOf(*ui->Footer->findChild("Settingsbutton")));
    EXPECT_FALSE(ui->Settingspageobj->isOn());
    ASSERT_TRUE(ui->Upgradebutton->activeInTree());
    tap(centreOf(*ui->Upgradebutton));
    EXPECT_EQ(rosters, 0);
    EXPECT_FALSE(meter->hasDelayedCall("CheckInput"));
    // The taught button sits above it.
    tap(centreOf(*ui->Increasehealthbutton));
    EXPECT_EQ(Database::Playerhealthlevelvalue(), 2);
    EXPECT_FALSE(mi.tutorial->Blackimg->isOn());
    EXPECT_FALSE(Gamemanager::Inputrestricted);
}

}  // namespace
}  // namespace kdtest
