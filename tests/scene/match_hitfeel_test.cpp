// How a hit is shown, in the real arena: the camera turns across the fighters' line for each kick
// (where the leg and the contact show) and back between kicks, on wide and upright screens; the
// shake and the flash of a hit, reduced motion and the flash's rate; the damage counter at the
// contact.
#include "progression_test_support.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "content/match/Camerashake.h"
#include "content/match/Kickview.h"
#include "engine/access/Accessibility.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace progtest {
namespace {

using Hitfeel = Game;

// Degrees between the kick's direction (kicker to target) and the camera's place, seen from above.
float viewAngle(const Basescript& kicker, const Basescript& target, const kd::Camera& cam) {
    const glm::vec3 a = kicker.object().transform().position();
    const glm::vec3 b = target.object().transform().position();
    const glm::vec3 c = cam.object().transform().position() - (a + b) * 0.5f;
    const glm::vec2 line = glm::normalize(glm::vec2(b.x - a.x, b.z - a.z));
    const glm::vec2 off = glm::normalize(glm::vec2(c.x, c.z));
    return glm::degrees(std::acos(std::clamp(glm::dot(line, off), -1.0f, 1.0f)));
}

TEST_F(Hitfeel, EveryImpactIsSeenAcrossTheFightersLineAndTheViewComesBack) {
    struct Case {
        glm::vec2 screen;
        float wanted;
    };
    for (Case c : {Case{{1280.0f, 720.0f}, 92.0f}, Case{{720.0f, 1280.0f}, 108.0f}}) {
        SCOPED_TRACE(c.screen.y > c.screen.x ? "upright" : "wide");
        engine->input().setScreenSize(c.screen);
        enter(1);
        kd::drivers::Autoplay bot(*engine);
        Kickview* view = engine->findFirstOfType<Kickview>();
        ASSERT_NE(view, nullptr);
        int impacts[2] = {0, 0};  // the player's, the rival's
        int restful = 0;          // frames long after a kick where the view was checked
        int sinceKick = 1000;
        while (engine->clock().time() < 90.0f && !Gamemanager::Stopchecking) {
            Gamemanager* gm = Gamemanager::Instance();
            ASSERT_TRUE(gm && gm->Player && gm->AIplayer);
            Basescript* fighters[2] = {gm->Player.get(), gm->AIplayer.get()};
            int health[2] = {fighters[0]->Healthvalue, fighters[1]->Healthvalue};
            bot.beforeFrame();
            engine->step(kFrame);
            bot.afterFrame();
            if (Gamemanager::Stopchecking || gm->Checkfinishmove) break;
            const kd::Camera* cam = kd::Camera::main(*engine);
            ASSERT_NE(cam, nullptr);
            for (int side = 0; side < 2; ++side) {
                Basescript& kicker = *fighters[side];
                Basescript& target = *fighters[1 - side];
                if (target.Healthvalue < health[1 - side]) {  // this frame's impact
                    ++impacts[side];
                    EXPECT_NEAR(viewAngle(kicker, target, *cam), c.wanted, 4.0f)
                        << (side ? "rival" : "player");
                    EXPECT_EQ(view->weight(), 1.0f);
                }
            }
            const bool anyKick = fighters[0]->Isactionstarted || fighters[1]->Isactionstarted;
            sinceKick = anyKick ? 0 : sinceKick + 1;
            if (sinceKick > 45) {
                ++restful;
                ASSERT_EQ(view->weight(), 0.0f);
                ASSERT_EQ(view->object().transform().positionInParent(), glm::vec3(0.0f));
            }
        }
        EXPECT_GE(impacts[0], 1) << "the player landed a kick";
        EXPECT_GE(impacts[1], 1) << "the rival landed a kick";
        EXPECT_GT(restful, 60);
    }
}

// A hit jolts the camera and flashes the screen for a blink, harder for higher kicks; the flash
// comes at most three times a second however fast the hits come; with reduced motion neither shows
// (and the hits are still taken, so none is left to fire later).
TEST_F(Hitfeel, ShakeAndFlashFollowTheHitsTheirRateAndReducedMotion) {
    enter(1);
    seconds(2.5f);
    Gamemanager& gm = *Gamemanager::Instance();
    Camerashake* shake = engine->findFirstOfType<Camerashake>();
    ASSERT_NE(shake, nullptr);
    float peak[3] = {};
    for (int level = 1; level <= 3; ++level) {
        seconds(1.0f);
        ASSERT_EQ(shake->flashAlpha(), 0.0f) << "faded between hits";
        ASSERT_EQ(shake->object().transform().positionInParent(), glm::vec3(0.0f)) << "still between hits";
        gm.Shakecam(level);
        frames(1);
        peak[level - 1] = shake->flashAlpha();
        EXPECT_GT(shake->amplitude(), 0.1f);
        EXPECT_GT(peak[level - 1], 0.1f);
        EXPECT_LE(peak[level - 1], 0.4f) << "a blink, not a white-out";
    }
    EXPECT_LT(peak[0], peak[2]);

    // A hit every tenth of a second for three seconds: the flash starts at most nine times.
    seconds(1.0f);
    int flashes = 0;
    float last = 0.0f;
    for (int i = 0; i < 180; ++i) {
        if (i % 6 == 0) gm.Shakecam(2);
        frames(1);
        if (shake->flashAlpha() > last + 1e-4f) ++flashes;
        last = shake->flashAlpha();
    }
    EXPECT_GE(flashes, 3);
    EXPECT_LE(flashes, 9);

    seconds(1.0f);
    kd::Accessibility::of(*engine).setReducedMotion(true);
    gm.Shakecam(3);
    for (int i = 0; i < 30; ++i) {
        frames(1);
        ASSERT_EQ(shake->flashAlpha(), 0.0f);
        ASSERT_EQ(shake->object().transform().positionInParent(), glm::vec3(0.0f));
    }
    kd::Accessibility::of(*engine).setReducedMotion(false);
    frames(5);
    EXPECT_EQ(shake->flashAlpha(), 0.0f) << "the hit taken while off does not flash later";
}

// The damage counter stands over the struck part (the head for a high kick, the shins for a low
// one), not under the health panel, wide and upright.
TEST_F(Hitfeel, TheDamageCounterStandsAtTheHit) {
    for (glm::vec2 screen : {glm::vec2(1280.0f, 720.0f), glm::vec2(720.0f, 1280.0f)}) {
        SCOPED_TRACE(screen.x);
        engine->input().setScreenSize(screen);
        enter(1);
        seconds(2.5f);
        Basescript& rival = *Gamemanager::Instance()->AIplayer;
        UIcontrol& ui = *UIcontrol::Obj;
        struct Kick {
            void (Basescript::*react)();
            kd::BoneId part;
        };
        for (Kick k : {Kick{&Basescript::Highkickreaction, kd::BoneId::Head},
                       Kick{&Basescript::Lowkickreaction, kd::BoneId::LeftLowerLeg}}) {
            rival.Applydamagetome = 5;
            (rival.*k.react)();
            ASSERT_TRUE(ui.AIplayerdamagetext->object().activeInTree());
            std::vector<kd::UiElement> elements;
            kd::layoutCanvas(*kd::rootCanvasOf(ui.AIplayerdamagetext->object()), screen, elements);
            glm::vec2 shownAt(-1.0f);
            for (const kd::UiElement& e : elements)
                if (e.object == &ui.AIplayerdamagetext->object())
                    shownAt = (e.screenBox().min + e.screenBox().max) * 0.5f;
            const glm::vec3 part = rival.Playeranim->bone(k.part)->transform().position();
            const glm::vec3 hitAt = kd::Camera::main(*engine)->worldToScreenPoint(part, screen);
            EXPECT_NEAR(shownAt.x, hitAt.x, 0.06f * screen.x);
            EXPECT_LT(shownAt.y, hitAt.y) << "over the contact";
            EXPECT_GT(shownAt.y, hitAt.y - 0.16f * screen.y) << "and near it";
            seconds(1.5f);
        }
    }
}

}  // namespace
}  // namespace progtest
