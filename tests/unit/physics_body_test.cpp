// Rigid bodies: falling and resting, gravity, impulses, constraints, kinematic bodies, bodies
// moved by scripts, bone hierarchies, and the body's place in the object lifecycle.
#include <cmath>
#include <ostream>

#include <glm/gtc/quaternion.hpp>

#include "unit/physics_test_support.h"

namespace {

using kd::RigidBody;
using kdtest::PhysicsScene;
using kdtest::pos;

// One row of the resting test. The expected height follows from the shape's lowest point once it
// stands on the floor, whose top is at y 0: a box with edge 1 rests with its centre at 0.5.
struct RestCase {
    const char* name;
    // Called on an object already placed at height 4 and before its RigidBody is attached, so the
    // body finds its shapes there when it is made.
    std::function<void(kd::SceneObject&)> addColliders;
    int constraints;
    float restY;  // the object's height once at rest
};
// GoogleTest finds this by argument-dependent lookup and prints a failing row with it, instead of
// dumping the struct's bytes. It has to stay in the same namespace as RestCase.
void PrintTo(const RestCase& c, std::ostream* os) {
    *os << c.name << ", at rest at y " << c.restY;
}

// WithParamInterface adds only the parameter. The Test base comes through PhysicsScene, so
// TestWithParam, which would bring a second one, is not used here.
class PhysicsBodyRest : public PhysicsScene, public ::testing::WithParamInterface<RestCase> {};

TEST_P(PhysicsBodyRest, FallsAndComesToRestOnTheFloor) {
    const RestCase& c = GetParam();
    floor();
    kd::SceneObject& o = object("Body", {0.0f, 4.0f, 0.0f});
    c.addColliders(o);
    RigidBody& rb = o.attach<RigidBody>();
    rb.setConstraints(c.constraints);

    // Long enough to gain speed, too short to land. Free fall under 28 covers 0.5 * 28 * 0.09 =
    // 1.26, so the limit below is 4 - 1.26 + 0.2 = 2.94, with 0.2 for stepping error. The speed
    // would be about 8.4, well past 5.
    run(0.3f);
    EXPECT_LT(pos(o).y, 4.0f - 0.5f * 28.0f * 0.09f + 0.2f) << "falls under the world's gravity";
    EXPECT_LT(rb.velocity().y, -5.0f);

    // Brings the total to 3 seconds, which leaves time to settle after landing. The sideways and
    // speed checks catch a body that rolls, slides or jitters at the right height.
    run(2.7f);
    EXPECT_NEAR(pos(o).y, c.restY, 0.05f);
    EXPECT_NEAR(pos(o).x, 0.0f, 0.05f);
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
}

// The last argument turns each row's name into the test's name, so names must be unique and hold
// only letters, digits and underscores. Heights show how sizes are read: the capsule of height 3
// rests at 1.5, so its height includes the round ends.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsBodyRest,
    ::testing::Values(
        RestCase{"Box", [](kd::SceneObject& o) { o.attach<kd::BoxCollider>(glm::vec3(1.0f)); }, 0, 0.5f},
        RestCase{"Sphere", [](kd::SceneObject& o) { o.attach<kd::SphereCollider>(0.5f); }, 0, 0.5f},
        // Standing on its end, kept upright like a fighter's root.
        RestCase{"UprightCapsule", [](kd::SceneObject& o) { o.attach<kd::CapsuleCollider>(0.5f, 3.0f); },
                 RigidBody::FreezeRotationX | RigidBody::FreezeRotationZ, 1.5f},
        // The shape sits above the object's origin (feet at the origin): the origin comes to rest
        // on the floor, not the shape's middle.
        RestCase{"OffsetCentre",
                 [](kd::SceneObject& o) { o.attach<kd::CapsuleCollider>(1.0f, 5.0f, glm::vec3(0, 2.5f, 0)); },
                 RigidBody::FreezeRotationX | RigidBody::FreezeRotationZ, 0.0f},
        // Collider sizes follow the object's scale.
        RestCase{"ScaledObject",
                 [](kd::SceneObject& o) {
                     // Scale 2 on a box of edge 1 gives an edge of 2 in the world, hence the
                     // resting height of 1.0 in this row.
                     o.transform().setScaleInParent(glm::vec3(2.0f));
                     o.attach<kd::BoxCollider>(glm::vec3(1.0f));
                 },
                 0, 1.0f},
        // Two colliders on one body: a box with a sphere on top; the lower box carries it.
        RestCase{"TwoColliders",
                 [](kd::SceneObject& o) {
                     // The box reaches from -0.5 to 0.5 around the origin and the sphere from 0.5
                     // to 1.5, so they just touch. Only the box decides the height of 0.5; the
                     // frozen rotation keeps the stack from toppling.
                     o.attach<kd::BoxCollider>(glm::vec3(2.0f, 1.0f, 2.0f));
                     o.attach<kd::SphereCollider>(0.5f, glm::vec3(0, 1.0f, 0));
                 },
                 RigidBody::FreezeRotation, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, GravityCanBeSwitchedOffAndOn) {
    floor();
    RigidBody& rb = box("Floating", {0.0f, 4.0f, 0.0f});
    // With no gravity and nothing touching it the body gets no velocity at all, so the height can
    // be compared to float precision after a whole second.
    rb.setHasGravity(false);
    run(1.0f);
    EXPECT_FLOAT_EQ(pos(rb).y, 4.0f);
    EXPECT_FLOAT_EQ(rb.velocity().y, 0.0f);

    rb.setHasGravity(true);
    run(1.0f);
    EXPECT_NEAR(pos(rb).y, 0.5f, 0.05f);
}

// There is no floor, and the body starts high, so nothing but gravity acts on it. The second half
// checks that a change of gravity reaches a body already in the world: with zero gravity it keeps
// the speed it had.
TEST_F(PhysicsScene, WorldGravityIsTheGamesScaleAndChangeable) {
    EXPECT_EQ(world.gravity(), glm::vec3(0.0f, kd::PhysicsWorld::kDefaultGravity, 0.0f));
    RigidBody& rb = box("Falling", {0.0f, 100.0f, 0.0f});
    run(0.5f);
    EXPECT_NEAR(rb.velocity().y, kd::PhysicsWorld::kDefaultGravity * 0.5f, 0.05f);
    world.setGravity({0.0f, 0.0f, 0.0f});
    const glm::vec3 v = rb.velocity();
    run(0.5f);
    EXPECT_NEAR(rb.velocity().y, v.y, 1e-4f);
}

// An impulse divided by the mass is the change of velocity: at mass 12 the impulse is (36, 12,
// -24) and the body gains (3, 1, -2). The first check comes before any step, so velocity() must
// show the impulse at once.
TEST_F(PhysicsScene, ImpulseOfMassTimesVelocityChangesVelocityByThatVelocity) {
    const glm::vec3 dv{3.0f, 1.0f, -2.0f};
    for (float mass : {0.3f, 1.0f, 2.5f, 12.0f}) {
        RigidBody& rb = box("Body", {0.0f, 10.0f, 0.0f}, mass);
        rb.setHasGravity(false);
        rb.addImpulse(dv * mass);
        EXPECT_NEAR(glm::length(rb.velocity() - dv), 0.0f, 1e-4f) << "mass " << mass;
        const glm::vec3 before = pos(rb);
        rb.addImpulse(dv * mass);  // impulses add up
        run(0.5f);
        // Two equal impulses give twice dv, and half a second of that moves the body by exactly
        // dv, (3, 1, -2), whatever the mass.
        EXPECT_NEAR(glm::length(pos(rb) - (before + 2.0f * dv * 0.5f)), 0.0f, 1e-3f) << "mass " << mass;
        // The step lets the destruction take effect before the next mass is tried, as the next box
        // is made in the same place and would otherwise overlap this one.
        engine.destroy(rb.object());
        run(kdtest::kStep);
    }
}

// The frozen body loses only the y part of the impulse and keeps x, whereas the kinematic one
// ignores all of it. Gravity is off for the first body, so its unchanged height after half a
// second is due to the impulse being dropped.
TEST_F(PhysicsScene, ImpulsesDoNotMoveFrozenAxesOrKinematicBodies) {
    RigidBody& frozen = box("Frozen", {0.0f, 10.0f, 0.0f});
    frozen.setHasGravity(false);
    frozen.setConstraints(RigidBody::FreezePositionY);
    frozen.addImpulse({1.0f, 5.0f, 0.0f});
    EXPECT_NEAR(frozen.velocity().x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(frozen.velocity().y, 0.0f);

    RigidBody& kin = box("Kinematic", {5.0f, 10.0f, 0.0f});
    kin.setMovedByCode(true);
    kin.addImpulse({1.0f, 5.0f, 0.0f});
    run(0.5f);
    EXPECT_FLOAT_EQ(pos(frozen).y, 10.0f);
    EXPECT_EQ(pos(kin), glm::vec3(5.0f, 10.0f, 0.0f));
}

// The fighter's root: upright whatever hits it, still free to turn to face the other fighter.
TEST_F(PhysicsScene, FreezingRotationAboutXAndZKeepsBodyUprightButLetsItTurn) {
    // Builds a weightless capsule and pushes it off its centre. The torque is the offset crossed
    // with the impulse, (0.3, 1.2, -0.4) x (2, 0.5, 1.5) = (2.0, -1.25, -2.25), so every axis gets
    // a share and each constraint has something to hold back.
    auto make = [&](const std::string& name, float x, int constraints) -> RigidBody& {
        kd::SceneObject& o = object(name, {x, 10.0f, 0.0f});
        o.attach<kd::CapsuleCollider>(0.5f, 3.0f);
        RigidBody& rb = o.attach<RigidBody>();
        rb.setHasGravity(false);
        rb.setConstraints(constraints);
        // Off-centre from every side: tips about x and z, turns about y.
        rb.addImpulseAtPosition({2.0f, 0.5f, 1.5f}, pos(o) + glm::vec3(0.3f, 1.2f, -0.4f));
        return rb;
    };
    RigidBody& upright = make("Upright", 0.0f, 80);
    RigidBody& free = make("Free", 10.0f, 0);
    // Ties the bare number 80, used here and in the template test, to the two flags it stands for.
    // If the flag values change, this stops the test before the results mislead.
    ASSERT_EQ(RigidBody::FreezeRotationX | RigidBody::FreezeRotationZ, 80);

    const glm::quat start = upright.object().transform().rotation();
    // Checked throughout the run, so a tilt that later rights itself is caught too. An up.y of
    // 0.99999 allows about a quarter of a degree. The ASSERT leaves only the lambda, not the test.
    run(1.0f, [&] {
        const glm::vec3 up = upright.object().transform().up();
        ASSERT_GT(up.y, 0.99999f) << "tilted";
    });
    EXPECT_FLOAT_EQ(upright.angularVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(upright.angularVelocity().z, 0.0f);
    EXPECT_GT(std::abs(upright.angularVelocity().y), 0.1f);
    // The rotation from the start to now, as one angle. Tilting was ruled out above, so the whole
    // angle is a turn about y.
    const float turned =
        glm::degrees(glm::angle(glm::inverse(start) * upright.object().transform().rotation()));
    EXPECT_GT(turned, 5.0f) << "turns about y";
    EXPECT_GT(glm::length(upright.velocity()), 1.0f) << "still moves";
    // The same push tips a body without the constraint.
    EXPECT_LT(free.object().transform().up().y, 0.99f);
}

// The velocities are set first, so the constraints must clear motion that already exists: z drops
// out of (1, 2, 3) and x out of the spin. No step runs, so this has to happen inside
// setConstraints.
TEST_F(PhysicsScene, ConstraintsDropVelocityAlongNewlyFrozenAxes) {
    RigidBody& rb = box("Body", {0.0f, 10.0f, 0.0f});
    rb.setHasGravity(false);
    rb.setVelocity({1.0f, 2.0f, 3.0f});
    rb.setAngularVelocity({1.0f, 1.0f, 1.0f});
    rb.setConstraints(RigidBody::FreezePositionZ | RigidBody::FreezeRotationX);
    EXPECT_EQ(rb.velocity(), glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(rb.angularVelocity(), glm::vec3(0.0f, 1.0f, 1.0f));
}

// Both boxes are 1 wide, so they meet when their centres are 1 apart, with the pusher at x = -1
// after half a second. It ends near x = 5, and the crate must then be near 6.
TEST_F(PhysicsScene, KinematicBodyFollowsItsObjectAndPushesDynamicBodiesAhead) {
    floor();
    RigidBody& pusher = box("Pusher", {-3.0f, 0.5f, 0.0f}, 1.0f, 0, glm::vec3(1.0f, 1.0f, 2.0f));
    pusher.setMovedByCode(true);
    RigidBody& crate = box("Crate", {0.0f, 0.5f, 0.0f});
    run(1.0f);  // settle the crate
    ASSERT_NEAR(pos(crate).x, 0.0f, 0.01f);

    float x = -3.0f;
    // Starts above the first gap of 3, so the smallest gap seen replaces it. A final position
    // alone would not show a crate that was passed through for a moment.
    float closest = 10.0f;
    run(2.0f, [&] {
        x += 4.0f * kdtest::kStep;  // a script drives it at 4 units per second
        pusher.object().transform().setPosition({x, 0.5f, 0.0f});
        closest = std::min(closest, pos(crate).x - pos(pusher).x);
    });
    EXPECT_EQ(pos(pusher), glm::vec3(x, 0.5f, 0.0f)) << "nothing moves a kinematic body";
    EXPECT_GT(pos(crate).x, x + 0.9f) << "the crate was pushed along";
    // It may sink in by about one step of its motion (0.08) before the contact pushes back.
    EXPECT_GT(closest, 0.85f) << "and never passed through";
    // No velocity was ever set: it is worked out from the moves of 0.08 per step of 0.02 seconds,
    // which is 4 units per second. The ray then checks that the shape in the world moved along
    // with the object.
    EXPECT_NEAR(pusher.velocity().x, 4.0f, 0.1f) << "Bullet sees how fast it moved";
    EXPECT_EQ(world.castRay({x, 5.0f, 0.0f}, {0, -1, 0})->object.get(), &pusher.object());
}

TEST_F(PhysicsScene, DynamicBodyMovedByAScriptCarriesOnFromItsNewPlace) {
    floor();
    RigidBody& rb = box("Body", {0.0f, 0.5f, 0.0f});
    run(0.5f);
    // A revive puts the fighter back; the director turns it to face the other.
    rb.object().transform().setPosition({6.0f, 3.0f, -2.0f});
    rb.object().transform().setWorldAngles({0.0f, 90.0f, 0.0f});
    // A single step from rest drops the body by only about 28 * 0.02 * 0.02 = 0.011. A height
    // between 2.9 and 3 shows that the new place was taken over and that falling went on from
    // there.
    run(kdtest::kStep);
    EXPECT_NEAR(pos(rb).x, 6.0f, 1e-4f);
    EXPECT_LT(pos(rb).y, 3.0f);
    EXPECT_GT(pos(rb).y, 2.9f);
    run(1.5f);
    EXPECT_NEAR(pos(rb).x, 6.0f, 0.01f);
    EXPECT_NEAR(pos(rb).y, 0.5f, 0.05f);
    EXPECT_NEAR(rb.object().transform().worldAngles().y, 90.0f, 0.5f);
}

// A ragdoll's bones are children of each other: every body must come out at its own world place,
// however its parent moved in the same step.
TEST_F(PhysicsScene, DynamicChildrenAreWrittenBackAfterTheirParents) {
    floor();
    kd::SceneObject& root = object("Root", {0.0f, 3.0f, 0.0f});
    kd::SceneObject& child = object("Child", {0.0f, 0.0f, 0.0f}, 0, &root);
    kd::SceneObject& grandchild = object("Grandchild", {0.0f, 0.0f, 0.0f}, 0, &child);
    child.transform().setPositionInParent({3.0f, 0.0f, 0.0f});
    grandchild.transform().setPositionInParent({3.0f, 0.0f, 0.0f});
    root.transform().setWorldAngles({0.0f, 30.0f, 0.0f});
    // Added deepest first, so the registration order is the wrong one.
    for (kd::SceneObject* o : {&grandchild, &child, &root}) {
        o->attach<kd::BoxCollider>(glm::vec3(1.0f));
        o->attach<RigidBody>().setConstraints(RigidBody::FreezeRotation);
    }
    // Taken after the root is turned, since that swings both descendants around it. They are 3
    // apart, so the boxes of edge 1 never touch and each body moves on its own.
    const glm::vec3 childStart = pos(child);
    const glm::vec3 grandStart = pos(grandchild);
    // The root slides off sideways; the others only fall.
    root.findComponent<RigidBody>()->setVelocity({0.0f, 0.0f, 4.0f});
    run(2.0f);
    EXPECT_GT(pos(root).z, 1.0f);
    // Writing a child before its parent would let the parent's later move drag it along. The root
    // slides more than 1 in z, so such an error would show clearly against the tolerance of 0.01.
    for (kd::SceneObject* o : {&root, &child, &grandchild}) EXPECT_NEAR(pos(*o).y, 0.5f, 0.05f) << o->name();
    EXPECT_NEAR(pos(child).x, childStart.x, 0.01f);
    EXPECT_NEAR(pos(child).z, childStart.z, 0.01f);
    EXPECT_NEAR(pos(grandchild).x, grandStart.x, 0.01f);
    EXPECT_NEAR(pos(grandchild).z, grandStart.z, 0.01f);
    EXPECT_NEAR(glm::length(child.findComponent<RigidBody>()->centerOfMass() - pos(child)), 0.0f, 1e-4f);
}

TEST_F(PhysicsScene, TurningDynamicStartsAtRestWhereTheObjectIsNow) {
    floor();
    kd::SceneObject& root = object("Fighter", {0.0f, 0.0f, 0.0f});
    kd::SceneObject& arm = object("Arm", {0.0f, 0.0f, 0.0f}, 0, &root);
    arm.transform().setPositionInParent({1.0f, 3.0f, 0.0f});
    arm.attach<kd::CapsuleCollider>(0.3f, 1.5f);
    RigidBody& rb = arm.attach<RigidBody>();
    rb.setMovedByCode(true);
    run(0.5f);
    // Animation moves the fighter while the part is kinematic.
    root.transform().setPosition({4.0f, 0.0f, 0.0f});
    run(0.1f);
    // The arm's place is the root's 4 plus its own offset of 1, at height 3. The kinematic body
    // has followed a move made to its parent, not to its own transform.
    EXPECT_NEAR(glm::length(rb.centerOfMass() - glm::vec3(5.0f, 3.0f, 0.0f)), 0.0f, 1e-4f);
    root.transform().setPosition({8.0f, 0.0f, 0.0f});  // and once more, with no step between
    rb.setMovedByCode(false);
    // The unstepped jump of 4 units must not count as motion: spread over one step of 0.02 it
    // would be a speed of 200. The arm also has to start from x = 9, where the object is now, not
    // from 5, where the last step left the body.
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    run(kdtest::kStep);
    EXPECT_NEAR(pos(arm).x, 9.0f, 0.01f);
    run(2.0f);
    EXPECT_LT(pos(arm).y, 0.8f) << "fell once dynamic";
    EXPECT_NEAR(pos(root).x, 8.0f, 1e-5f) << "the parent stays where it was put";
}

TEST_F(PhysicsScene, DisabledColliderTouchesNothing) {
    kd::SceneObject& ground = floor();
    RigidBody& rb = box("Body", {0.0f, 0.5f, 0.0f});
    run(0.5f);
    ground.findComponent<kd::BoxCollider>()->setEnabled(false);
    // Free fall for 0.2 seconds covers about 0.56, just enough to take the centre from 0.5 to
    // below 0. A shorter run would fail even with the floor off.
    run(0.2f);
    EXPECT_LT(pos(rb).y, 0.0f) << "falls through the floor";
    ground.findComponent<kd::BoxCollider>()->setEnabled(true);
    rb.object().transform().setPosition({0.0f, 3.0f, 0.0f});
    rb.object().findComponent<kd::BoxCollider>()->setEnabled(false);
    run(0.5f);
    EXPECT_LT(pos(rb).y, 0.0f) << "a body whose only collider is off still falls, through everything";
    rb.object().findComponent<kd::BoxCollider>()->setEnabled(true);
    rb.object().transform().setPosition({0.0f, 3.0f, 0.0f});
    // Clears the speed gained in the fall before, so that the last drop starts from rest and has
    // time to settle on the floor.
    rb.setVelocity({});
    run(1.5f);
    EXPECT_NEAR(pos(rb).y, 0.5f, 0.05f);
}

// Follows the two counts through each change. A collider counts as static only while no body on
// its object carries it, so the floor is 1 from the start and the box's collider joins it only
// when the body alone is switched off.
TEST_F(PhysicsScene, BodyLivesWhileEnabledOnAnActiveObject) {
    floor();
    RigidBody& rb = box("Body", {0.0f, 0.5f, 0.0f});
    EXPECT_EQ(world.bodyCount(), 1u);
    EXPECT_EQ(world.staticColliderCount(), 1u);

    rb.object().setOn(false);
    EXPECT_EQ(world.bodyCount(), 0u);
    EXPECT_EQ(world.staticColliderCount(), 1u) << "its collider went with the object";
    auto below = world.castRay({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(below);
    EXPECT_NE(below->object.get(), &rb.object());
    rb.object().setOn(true);
    EXPECT_EQ(world.bodyCount(), 1u);

    // Without its body the collider stays as a static obstacle.
    rb.setEnabled(false);
    EXPECT_EQ(world.bodyCount(), 0u);
    EXPECT_EQ(world.staticColliderCount(), 2u);
    RigidBody& dropped = box("Dropped", {0.0f, 3.0f, 0.0f});
    run(1.5f);
    // The box under it is centred at 0.5 and its top is at 1, so a box of edge 1 comes to rest at
    // 1.5.
    EXPECT_NEAR(pos(dropped).y, 1.5f, 0.05f) << "lands on the body-less box";
    rb.setEnabled(true);
    EXPECT_EQ(world.bodyCount(), 2u);
    EXPECT_EQ(world.staticColliderCount(), 1u);

    engine.destroy(rb.object());
    // Destruction takes effect during a step, so the counts are read after one.
    run(kdtest::kStep);
    EXPECT_EQ(world.bodyCount(), 1u);
    EXPECT_EQ(world.staticColliderCount(), 1u);
    run(1.0f);
    EXPECT_NEAR(pos(dropped).y, 0.5f, 0.05f) << "the box underneath is gone";
}

TEST_F(PhysicsScene, RemovingTheBodyComponentLeavesAStaticCollider) {
    RigidBody& rb = box("Body", {0.0f, 5.0f, 0.0f});
    rb.setHasGravity(false);  // it is still there for the step of the frame it is removed in
    rb.object().removeComponent(rb);
    run(0.5f);
    EXPECT_EQ(world.bodyCount(), 0u);
    EXPECT_EQ(world.staticColliderCount(), 1u);
    ASSERT_TRUE(world.castRay({0, 10, 0}, {0, -1, 0}));
    // The box is centred at 5, so its top is at 5.5. One step under gravity would have lowered it
    // by about 0.011, more than the 0.001 allowed here.
    EXPECT_NEAR(world.castRay({0, 10, 0}, {0, -1, 0})->point.y, 5.5f, 1e-3f);
}

TEST_F(PhysicsScene, TemplateCopiesMakeTheirOwnBodies) {
    engine.templates().add("Crate", [](kd::Engine& e) -> kd::SceneObject& {
        kd::SceneObject& o = e.createObject("Crate");
        o.attach<kd::BoxCollider>(glm::vec3(1.0f));
        RigidBody& rb = o.attach<RigidBody>();
        rb.setMass(3.0f);
        rb.setConstraints(80);
        return o;
    });
    floor();
    kd::SceneObject* a = engine.spawn("Crate");
    kd::SceneObject* b = engine.spawn("Crate");
    ASSERT_TRUE(a && b);
    // Two copies give two bodies: building the template runs the same attach calls, yet must not
    // put a body into the world.
    EXPECT_EQ(world.bodyCount(), 2u) << "the template itself has none";
    // Moves one copy aside so that the two do not collide. The other stays where spawn put it and
    // must still come to rest on the floor.
    b->transform().setPosition({3.0f, 2.0f, 0.0f});
    run(1.5f);
    EXPECT_NEAR(pos(*a).y, 0.5f, 0.05f);
    EXPECT_NEAR(pos(*b).x, 3.0f, 0.01f);
    EXPECT_NEAR(pos(*b).y, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(b->findComponent<RigidBody>()->mass(), 3.0f);
    EXPECT_EQ(b->findComponent<RigidBody>()->constraints(), 80);
}

// Shutdown frees objects without hooks, parents and children, colliders, bodies and joints in
// whatever order they come; each must let go of the others cleanly.
TEST(PhysicsShutdown, FreesLiveBodiesCollidersAndJointsInAnyOrder) {
    kd::Engine engine;
    engine.addSubsystem<kd::PhysicsWorld>();
    kd::SceneObject& root = engine.createObject("Root");
    root.attach<RigidBody>().setMovedByCode(true);  // body before its collider
    root.attach<kd::CapsuleCollider>(0.5f, 2.0f);
    kd::SceneObject* parent = &root;
    for (int i = 0; i < 3; ++i) {
        kd::SceneObject& bone = engine.createObject("Bone", parent);
        // The middle bone gets its joint before it has a collider or a body, the others after. The
        // joint has to wait for its own body to appear and connect then.
        if (i == 1)
            bone.attach<kd::Joint>().setConnectedBody(parent->findComponent<RigidBody>());  // joint first
        bone.attach<kd::SphereCollider>(0.3f);
        bone.attach<kd::BoxCollider>(glm::vec3(0.2f));
        bone.attach<RigidBody>();
        if (i != 1) bone.attach<kd::Joint>().setConnectedBody(parent->findComponent<RigidBody>());
        parent = &bone;
    }
    kd::SceneObject& wall = engine.createObject("Wall");
    wall.attach<kd::BoxCollider>(glm::vec3(4.0f));
    // A child made before its parent in the object list.
    kd::SceneObject& early = engine.createObject("Early");
    early.attach<kd::SphereCollider>(0.2f);
    early.attach<RigidBody>();
    kd::SceneObject& late = engine.createObject("Late");
    late.attach<RigidBody>().setMovedByCode(true);
    late.attach<kd::SphereCollider>(0.2f);
    early.attach<kd::Joint>().setConnectedBody(late.findComponent<RigidBody>());
    early.setParent(&late);
    for (int i = 0; i < 5; ++i) engine.step(0.02f);
    // Three bones and the early object make four. This proves that the joints were really built,
    // so the engine's destructor, which runs at the end of the test, has live ones to free. A
    // fault there shows as a crash, not as a failed check.
    ASSERT_EQ(engine.subsystem<kd::PhysicsWorld>()->jointCount(), 4u);
}

// No PhysicsWorld is added to this engine, so every call must work without one. The object staying
// at the origin shows that neither the impulse nor gravity was applied.
TEST(PhysicsWithoutWorld, ComponentsDoNothing) {
    kd::Engine engine;
    kd::SceneObject& o = engine.createObject("Body");
    o.attach<kd::CapsuleCollider>(0.5f, 2.0f).setRadius(1.0f);
    RigidBody& rb = o.attach<RigidBody>();
    kd::SceneObject& p = engine.createObject("Part");
    p.attach<RigidBody>();
    p.attach<kd::Joint>().setConnectedBody(&rb);
    rb.addImpulse({1, 0, 0});
    rb.setMovedByCode(true);
    for (int i = 0; i < 10; ++i) engine.step(0.02f);
    EXPECT_FALSE(rb.inWorld());
    EXPECT_EQ(o.transform().position(), glm::vec3(0.0f));
    // The part's joint still names this object's body, so the last step also runs with the
    // connected body destroyed.
    engine.destroy(o);
    engine.step(0.02f);
}

}  // namespace
