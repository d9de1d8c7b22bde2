// The layer collision matrix (changed during play, with bodies resting, asleep and overlapping) and
// ray casts (layer masks, enable flags, radius changes, objects moved since the last step).
#include "unit/physics_test_support.h"

#include "engine/log/Log.h"

namespace {

using kd::RigidBody;
using kdtest::PhysicsScene;
using kdtest::pos;

TEST(PhysicsLayerMatrix, AllPairsCollideUntilSwitchedOffSymmetrically) {
    kd::LayerMatrix m;
    // Both loops cover 0 to 31, the whole valid range, and take each pair in both orders, so a
    // matrix that started out lopsided would show up here.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) ASSERT_TRUE(m.collide(a, b));
    m.set(8, 9, false);
    // A layer may also be switched off against itself; that entry is separate from 8 with 9, so
    // restoring the mixed pair below leaves 8 with 8 off.
    m.set(8, 8, false);
    EXPECT_FALSE(m.collide(8, 9));
    EXPECT_FALSE(m.collide(9, 8));
    EXPECT_FALSE(m.collide(8, 8));
    EXPECT_TRUE(m.collide(9, 9));
    EXPECT_TRUE(m.collide(8, 10));
    EXPECT_TRUE(m.collide(31, 0));
    // Switched back on with the arguments the other way round: the order in which a pair was given
    // must not matter when it is undone.
    m.set(9, 8, true);
    EXPECT_TRUE(m.collide(8, 9));
    EXPECT_FALSE(m.collide(8, 8));
    // Out-of-range layers answer false in either position instead of true, though the default for
    // valid pairs is to collide; 32 is the first index past the end.
    EXPECT_FALSE(m.collide(-1, 0));
    EXPECT_FALSE(m.collide(0, 32));
    m.reset();
    EXPECT_TRUE(m.collide(8, 8));
}

TEST_F(PhysicsScene, LayerOutOfRangeIsRefusedWithALogLine) {
    // The capture has to exist before the call that logs, or the line would be missed.
    kd::log::Capture capture;
    // One valid layer does not save the call: the pair is refused whole. Checking 3 with 31
    // afterwards shows the bad index did not spill into the last valid one.
    world.setLayerCollision(3, 32, false);
    EXPECT_TRUE(capture.contains("Physics layer out of range: 3, 32"));
    EXPECT_TRUE(world.layersCollide(3, 31));
}

// A box at rest on a platform (long enough to have fallen asleep) drops through when the pair is
// switched off, and lands on a lower floor of another layer.
TEST_F(PhysicsScene, SwitchingALayerPairOffDuringPlayLetsRestingBodiesThrough) {
    // The slab is 1 thick, so this one fills y = -1 to 0 and the lower one has its top at -6. A
    // unit box rests with its centre half a unit above a top: 0.5 here, -5.5 below.
    floor(0.0f, 3, "Platform");
    floor(-6.0f, 4, "Lower");
    RigidBody& crate = box("Crate", {0.0f, 0.5f, 0.0f}, 1.0f, 8);
    run(3.0f);
    ASSERT_NEAR(pos(crate).y, 0.5f, 0.05f);
    ASSERT_TRUE(crate.isSleeping()) << "the case that matters: nothing checks a sleeping pair";

    // Only 3 with 8 is switched off. The lower floor is on layer 4, so it still catches the crate;
    // the sleeping crate has to be woken by this call, as nothing else touches it.
    world.setLayerCollision(3, 8, false);
    EXPECT_FALSE(world.layersCollide(8, 3));
    run(2.0f);
    EXPECT_NEAR(pos(crate).y, -5.5f, 0.05f);
}

// Switching the pair back on while the bodies overlap pushes them apart again: the pair was kept,
// only its contacts were dropped.
TEST_F(PhysicsScene, SwitchingALayerPairBackOnWhileOverlappingSeparatesThem) {
    floor(0.0f, 3, "Platform");
    floor(-6.0f, 4, "Lower");
    RigidBody& crate = box("Crate", {0.0f, 0.5f, 0.0f}, 1.0f, 8);
    run(0.5f);
    world.setLayerCollision(3, 8, false);
    run(0.2f);
    // These two bounds prove the overlap the test depends on. With its centre between -1 and 0.2,
    // the box has its bottom below -0.3 and its top above -0.5, so it must cut into the slab's -1
    // to 0.
    ASSERT_LT(pos(crate).y, 0.2f);
    ASSERT_GT(pos(crate).y, -1.0f) << "still inside the platform";
    world.setLayerCollision(8, 3, true);
    run(2.0f);
    // The bound is loose on purpose of the check being about falling through: it does not ask that
    // the crate climb back to 0.5.
    EXPECT_GT(pos(crate).y, -1.0f) << "did not fall through";
}

TEST_F(PhysicsScene, LayerPairsFilterBodiesAgainstBodies) {
    floor();
    RigidBody& bottom = box("Bottom", {0.0f, 0.5f, 0.0f}, 1.0f, 9);
    // Starts clear of the lower box, spanning y = 1.5 to 2.5 above its 0 to 1. If the pair
    // collided, this one would come to rest at 1.5 rather than 0.5.
    RigidBody& top = box("Top", {0.0f, 2.0f, 0.0f}, 1.0f, 8);
    world.setLayerCollision(8, 9, false);
    run(1.5f);
    EXPECT_NEAR(pos(top).y, 0.5f, 0.05f) << "fell through the other body onto the floor";
    EXPECT_NEAR(pos(bottom).y, 0.5f, 0.05f);
    // Both boxes end up in the same place, so a contact between them would shove them apart
    // sideways; an unchanged x shows there was none.
    EXPECT_NEAR(pos(bottom).x, 0.0f, 0.01f) << "and did not push it";
}

TEST_F(PhysicsScene, ChangingAnObjectsLayerTakesEffectWithoutAnyCall) {
    floor(0.0f, 3);
    RigidBody& crate = box("Crate", {0.0f, 0.5f, 0.0f}, 1.0f, 8);
    // Switched off while the crate is still on layer 8, so it has no effect until the layer
    // changes below.
    world.setLayerCollision(3, 5, false);
    run(3.0f);
    ASSERT_TRUE(crate.isSleeping());
    // Only the object is told. The world has to notice the new layer by itself, even though the
    // crate is asleep.
    crate.object().setLayer(5);
    run(1.0f);
    EXPECT_LT(pos(crate).y, -1.0f);
}

// ---------------------------------------------------------------- ray casts

TEST_F(PhysicsScene, RayReportsPointNormalDistanceAndWhatItHit) {
    kd::SceneObject& ball = object("Ball", {0.0f, 1.0f, 0.0f});
    kd::SphereCollider& sphere = ball.attach<kd::SphereCollider>(1.0f);
    RigidBody& crate = box("Crate", {0.0f, 1.0f, 6.0f});
    crate.setHasGravity(false);

    // The sphere's near side is at x = -1, so the distance is 9 in world units. Measured in
    // multiples of the given direction, which is 2 long, it would be 4.5.
    auto hit = world.castRay({-10.0f, 1.0f, 0.0f}, {2.0f, 0.0f, 0.0f});  // need not be unit length
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
    EXPECT_NEAR(glm::length(hit->normal - glm::vec3(-1, 0, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(hit->object.get(), &ball);
    EXPECT_EQ(hit->collider.get(), &sphere);
    EXPECT_FALSE(hit->rigidBody) << "a static collider";

    // Comes from the far side, where the crate stands in front of the ball: its face is at z =
    // 6.5, and 20 - 6.5 = 13.5.
    hit = world.castRay({0.0f, 1.0f, 20.0f}, {0.0f, 0.0f, -1.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &crate.object());
    EXPECT_EQ(hit->rigidBody.get(), &crate);
    EXPECT_NEAR(hit->distance, 13.5f, 1e-3f);

    EXPECT_FALSE(world.castRay({-10.0f, 1.0f, 0.0f}, {1, 0, 0}, 8.9f)) << "too short";
    EXPECT_TRUE(world.castRay({-10.0f, 1.0f, 0.0f}, {1, 0, 0}, 9.1f));
    // A zero direction or zero length counts as a miss, not an error.
    EXPECT_FALSE(world.castRay({-10.0f, 1.0f, 0.0f}, {0, 0, 0}));
    EXPECT_FALSE(world.castRay({-10.0f, 1.0f, 0.0f}, {1, 0, 0}, 0.0f));
    EXPECT_FALSE(world.castRay({-10.0f, 1.0f, 0.0f}, {-1, 0, 0})) << "wrong way";
}

// The hit-effect ray: from the kicker's foot to the opponent, skipping the kicker's own layer.
TEST_F(PhysicsScene, RayMaskSkipsLayersNotInIt) {
    kd::SceneObject& near = object("Near", {0.0f, 0.0f, 2.0f}, 9);
    near.attach<kd::SphereCollider>(0.5f);
    kd::SceneObject& far = object("Far", {0.0f, 0.0f, 6.0f}, 10);
    far.attach<kd::SphereCollider>(0.5f);
    const std::uint32_t all = kd::PhysicsWorld::kAllLayers;
    struct Case {
        std::uint32_t mask;
        const kd::SceneObject* expected;
    } cases[] = {
        {all, &near},  {all & ~(1u << 9), &far}, {1u << 10, &far}, {all & ~(1u << 9) & ~(1u << 10), nullptr},
        {0u, nullptr},
    };
    // Bit n of the mask admits layer n. The near sphere starts at z = 1.5 and the far one at 5.5,
    // both within the length of 10, so the mask alone decides the result.
    for (const Case& c : cases) {
        auto hit = world.castRay({0, 0, 0}, {0, 0, 1}, 10.0f, c.mask);
        EXPECT_EQ(hit ? hit->object.get() : nullptr, c.expected) << std::hex << c.mask;
    }
}

TEST_F(PhysicsScene, RayIgnoresDisabledCollidersAndInactiveObjects) {
    kd::SceneObject& fighter = object("Fighter", {0.0f, 0.0f, 3.0f});
    kd::CapsuleCollider& capsule = fighter.attach<kd::CapsuleCollider>(1.0f, 4.0f);
    fighter.attach<RigidBody>().setMovedByCode(true);
    kd::SceneObject& wall = object("Wall", {0.0f, 0.0f, 8.0f});
    wall.attach<kd::BoxCollider>(glm::vec3(4.0f));

    // No step is run between the switches below, so each one has to reach the ray casts at once.
    auto first = [&] {
        auto hit = world.castRay({0, 0, 0}, {0, 0, 1});
        return hit ? hit->object.get() : nullptr;
    };
    EXPECT_EQ(first(), &fighter);
    capsule.setEnabled(false);  // a dead fighter's collider
    EXPECT_EQ(first(), &wall);
    capsule.setEnabled(true);
    EXPECT_EQ(first(), &fighter);
    fighter.setOn(false);
    EXPECT_EQ(first(), &wall);
    fighter.setOn(true);
    EXPECT_EQ(first(), &fighter);
    wall.setOn(false);
    fighter.setOn(false);
    EXPECT_EQ(first(), nullptr);
}

// The fighter's collider is 2 wide standing and 1.5 while kicking; a ray between the two radii
// tells them apart, at once and after steps.
TEST_F(PhysicsScene, RayFollowsACapsuleRadiusChange) {
    for (bool withBody : {false, true}) {
        kd::SceneObject& fighter = object("Fighter", {0.0f, 0.0f, 0.0f});
        kd::CapsuleCollider& capsule = fighter.attach<kd::CapsuleCollider>(2.0f, 6.0f, glm::vec3(0, 3, 0));
        if (withBody) {
            RigidBody& rb = fighter.attach<RigidBody>();
            rb.setHasGravity(false);
            rb.setConstraints(80);
        }
        // At x = 1.75 the ray meets a radius of 2 and misses one of 1.5; it passes at the
        // capsule's mid-height, y = 3.
        auto hits = [&] { return world.castRay({1.75f, 3.0f, -10.0f}, {0, 0, 1}).has_value(); };
        EXPECT_TRUE(hits()) << withBody;
        capsule.setRadius(1.5f);
        EXPECT_FALSE(hits()) << withBody;
        run(0.1f);
        EXPECT_FALSE(hits()) << withBody;
        // A ray 1.25 off the axis meets the 1.5 radius at sqrt(2.25 - 1.5625), about 0.829, before
        // the centre, so the distance is about 9.171.
        EXPECT_NEAR(world.castRay({1.25f, 3.0f, -10.0f}, {0, 0, 1})->distance,
                    10.0f - std::sqrt(1.5f * 1.5f - 1.25f * 1.25f),
                    3e-3f);  // Bullet's ray against a round shape is good to a millimetre or two
        capsule.setRadius(2.0f);
        EXPECT_TRUE(hits()) << withBody;
        EXPECT_NEAR(pos(fighter).y, 0.0f, 1e-5f) << "a new radius does not move the object";
        engine.destroy(fighter);
        // The second pass puts a new fighter in the same spot, so the old one must be gone before
        // its rays are cast.
        run(kdtest::kStep);
    }
}

TEST_F(PhysicsScene, RaySeesObjectsWhereTheyAreNowNotAtTheLastStep) {
    kd::SceneObject& part = object("Part", {0.0f, 0.0f, 5.0f});
    part.attach<kd::SphereCollider>(0.5f);
    part.attach<RigidBody>().setMovedByCode(true);
    kd::SceneObject& post = object("Post", {0.0f, 0.0f, 5.0f});
    post.attach<kd::BoxCollider>(glm::vec3(1.0f));
    run(0.1f);
    // Moved after the last step, with none before the rays: one object has a kinematic body, the
    // other only a collider, and both must be found at their new places.
    part.transform().setPosition({3.0f, 0.0f, 5.0f});
    post.transform().setPosition({-3.0f, 0.0f, 5.0f});
    auto hit = world.castRay({3.0f, 0.0f, 0.0f}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &part);
    hit = world.castRay({-3.0f, 0.0f, 0.0f}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &post);
    // The shared starting place must be empty too; a stale shape left there would be hit.
    EXPECT_FALSE(world.castRay({0.0f, 0.0f, 0.0f}, {0, 0, 1}));
}

TEST_F(PhysicsScene, RayStartingInsideAColliderFindsWhatLiesBeyond) {
    kd::SceneObject& around = object("Around", {0.0f, 0.0f, 0.0f});
    around.attach<kd::SphereCollider>(2.0f);
    kd::SceneObject& beyond = object("Beyond", {0.0f, 0.0f, 6.0f});
    beyond.attach<kd::BoxCollider>(glm::vec3(1.0f));
    // Starts inside the sphere, whose far side at z = 2 is not reported. The box's face is at 5.5,
    // and 5.5 - 0.5 = 5.
    auto hit = world.castRay({0.0f, 0.0f, 0.5f}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &beyond);
    EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);
}

TEST_F(PhysicsScene, RayNamesTheColliderItHitOnABodyWithSeveral) {
    kd::SceneObject& o = object("Body", {0.0f, 0.0f, 0.0f});
    kd::BoxCollider& torso = o.attach<kd::BoxCollider>(glm::vec3(1.0f), glm::vec3(0, 0, 0));
    kd::SphereCollider& head = o.attach<kd::SphereCollider>(0.4f, glm::vec3(0, 1.5f, 0));
    o.attach<RigidBody>().setHasGravity(false);
    // The quarter turn is about y, along which the head is offset, so the head stays at y = 1.5
    // and its distance is 5 - 0.4 = 4.6.
    o.transform().setWorldAngles({0.0f, 90.0f, 0.0f});
    run(kdtest::kStep);
    auto hit = world.castRay({0.0f, 1.5f, -5.0f}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), &head);
    EXPECT_NEAR(hit->distance, 4.6f, 1e-3f);
    hit = world.castRay({0.0f, 0.0f, -5.0f}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), &torso);
    // The torso ends at y = 0.5, so the upper ray now hits nothing, while the lower one must still
    // name the torso after the other shape is gone.
    head.setEnabled(false);
    EXPECT_FALSE(world.castRay({0.0f, 1.5f, -5.0f}, {0, 0, 1}));
    hit = world.castRay({0.0f, 0.0f, -5.0f}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), &torso);
}

}  // namespace
