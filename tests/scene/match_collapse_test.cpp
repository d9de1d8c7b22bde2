// The knock-out collapse on a real fighter: ragdoll on, one impulse call per body part, all at
// 0.1 s, each part taking N times the lift and the push away from the camera.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "content/data/GameData.h"
#include "content/fighter/Fighter.h"
#include "content/fighter/FighterLook.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"

TEST(Collapse, EveryBodyPartTakesOneImpulsePerPartAtATenthOfASecond) {
    test::Arena a;
    kd::Engine& e = *a.engine;
    // A real character stands in for the fixture's opponent: its parts are the ragdoll.
    kd::content::FighterParts parts = kd::content::buildFighter(
        e, kd::content::FighterLook{}, kd::content::loadFighterController(kd::content::dataDirectory()));
    parts.root->transform().setPosition({3.0f, 0.0f, 0.0f});
    AIplayercontroller& rival = parts.root->attach<AIplayercontroller>();
    rival.Playeranim = parts.animator;
    rival.Currentplayercollider = parts.capsule;
    for (kd::RigidBody* b : parts.bodyParts) rival.Allbodyparts.emplace_back(b);
    a.opponent->object().setOn(false);
    a.step(2);
    ASSERT_EQ(a.director->AIplayer.get(), &rival);
    const std::size_t n = parts.bodyParts.size();
    ASSERT_GE(n, 10u);
    for (kd::RigidBody* b : parts.bodyParts) {
        EXPECT_TRUE(b->movedByCode()) << "alive, the parts follow the animation";
        EXPECT_EQ(b->object().layer(), 10);
    }

    kd::Camera* cam = kd::Camera::main(e);
    ASSERT_NE(cam, nullptr);
    const glm::vec3 away = cam->object().transform().forward();
    const float died = e.clock().time();
    rival.CHeckhealthvalue(500);
    ASSERT_TRUE(rival.Isdead);
    EXPECT_TRUE(Gamemanager::Stopchecking);
    EXPECT_FALSE(parts.animator->enabled());
    EXPECT_FALSE(parts.capsule->enabled());
    for (kd::RigidBody* b : parts.bodyParts) {
        EXPECT_FALSE(b->movedByCode()) << "dead, the parts fall free";
        EXPECT_TRUE(b->hasGravity());
    }

    // Up to the frame in which the calls run, nothing is thrown; in it, the ragdoll's momentum
    // jumps by N times (lift, push) for every part. The joints only pass momentum between parts,
    // so the total shows it; gravity adds at most one physics step's worth.
    auto momentum = [&] {
        glm::vec3 p(0.0f);
        for (kd::RigidBody* b : parts.bodyParts) p += b->mass() * b->velocity();
        return p;
    };
    float mass = 0.0f;
    for (kd::RigidBody* b : parts.bodyParts) mass += b->mass();
    glm::vec3 before(0.0f);
    for (;;) {
        before = momentum();
        a.step();
        if (e.clock().time() >= died + 0.1f - 1e-4f) break;
        ASSERT_TRUE(rival.hasDelayedCall("Applyforcenow")) << "the calls ran early";
    }
    EXPECT_FALSE(rival.hasDelayedCall("Applyforcenow"));
    const glm::vec3 dp = momentum() - before;
    const float parts_n = static_cast<float>(n);
    const glm::vec3 flat(away.x, 0.0f, away.z);
    EXPECT_NEAR(dp.x, parts_n * mass * flat.x, 0.02f * parts_n * mass);
    EXPECT_NEAR(dp.z, parts_n * mass * flat.z, 0.02f * parts_n * mass);
    const float expectedY = parts_n * mass * (away.y + rival.Forcevalue);
    const float gravityStep = mass * -e.subsystem<kd::PhysicsWorld>()->gravity().y * e.clock().fixedStep();
    EXPECT_GE(dp.y, expectedY - gravityStep - 0.02f * parts_n * mass);
    EXPECT_LE(dp.y, expectedY + 0.02f * parts_n * mass);
}
