// Joints: chains that fall and hold together, a bone hierarchy that follows its root while
// kinematic and collapses as a ragdoll, hinge and cone limits, joined bodies not colliding, and
// joints waiting for, losing and regaining their bodies.
#include <cmath>
#include <vector>

#include "unit/physics_test_support.h"

namespace {

using kd::Joint;
using kd::RigidBody;
using kdtest::PhysicsScene;
using kdtest::pos;

// Where a joint's anchor is on each of its two bodies; apart means the joint stretched.
struct AnchorProbe {
    const kd::SceneObject* own;
    const kd::SceneObject* other;  // nullptr: the world
    glm::vec3 ownLocal;
    glm::vec3 otherLocal;  // or the world point

    static AnchorProbe of(const Joint& j) {
        AnchorProbe p{
            &j.object(), j.connectedBody() ? &j.connectedBody()->object() : nullptr, j.anchor(), {}};
        const glm::vec3 w = j.object().transform().pointToWorld(j.anchor());
        p.otherLocal = p.other ? p.other->transform().pointFromWorld(w) : w;
        return p;
    }
    float gap() const {
        const glm::vec3 a = own->transform().pointToWorld(ownLocal);
        const glm::vec3 b = other ? other->transform().pointToWorld(otherLocal) : otherLocal;
        return glm::length(a - b);
    }
};

struct Chain {
    std::vector<RigidBody*> parts;
    std::vector<AnchorProbe> probes;

    float widestGap() const {
        float g = 0.0f;
        for (const AnchorProbe& p : probes) g = std::max(g, p.gap());
        return g;
    }
    float fastest() const {
        float v = 0.0f;
        for (const RigidBody* b : parts) v = std::max(v, glm::length(b->velocity()));
        return v;
    }
};

// Three limbs end to end along x, each 1.6 long, joined ball-and-socket at their ends.
Chain makeChain(PhysicsScene& s, const glm::vec3& start, bool hangFromWorld) {
    Chain c;
    for (int i = 0; i < 3; ++i) {
        kd::SceneObject& o =
            s.object("Link" + std::to_string(i), start + glm::vec3(1.6f * static_cast<float>(i), 0, 0));
        auto& capsule = o.attach<kd::CapsuleCollider>(0.25f, 1.6f);
        capsule.setAxis(kd::CapsuleCollider::Axis::X);
        RigidBody& rb = o.attach<RigidBody>();
        rb.setDamping(0.05f, 0.3f);
        if (i > 0 || hangFromWorld) {
            Joint& j = o.attach<Joint>();
            j.setAnchor({-0.8f, 0.0f, 0.0f});
            j.setAxes({1, 0, 0}, {0, 1, 0});
            j.setConeLimits(70.0f, 70.0f, 30.0f);
            j.setConnectedBody(i > 0 ? c.parts.back() : nullptr);
            c.probes.push_back(AnchorProbe::of(j));
        }
        c.parts.push_back(&rb);
    }
    return c;
}

TEST_F(PhysicsScene, ChainFallsAndHoldsTogether) {
    floor();
    Chain c = makeChain(*this, {0.0f, 4.0f, 0.0f}, false);
    EXPECT_EQ(world.jointCount(), 2u);
    // Land on one end and spin: the joints work hard.
    c.parts[0]->addImpulse({0.0f, -6.0f, 0.0f});
    c.parts[2]->addImpulseAtPosition({0.0f, 3.0f, 4.0f}, pos(*c.parts[2]) + glm::vec3(0.8f, 0, 0));
    float widest = 0.0f;
    run(2.5f, [&] { widest = std::max(widest, c.widestGap()); });
    EXPECT_LT(widest, 0.05f) << "stretched";
    for (RigidBody* b : c.parts) EXPECT_LT(pos(*b).y, 0.5f) << "came down";
    // At rest, and staying there: no jitter.
    float fastest = 0.0f;
    run(0.5f, [&] { fastest = std::max(fastest, c.fastest()); });
    EXPECT_LT(fastest, 0.05f);
}

TEST_F(PhysicsScene, ChainHangingFromTheWorldSwingsWithoutStretching) {
    Chain c = makeChain(*this, {0.0f, 8.0f, 0.0f}, true);
    EXPECT_EQ(world.jointCount(), 3u);
    float widest = 0.0f;
    float lowest = 8.0f;
    run(3.0f, [&] {
        widest = std::max(widest, c.widestGap());
        lowest = std::min(lowest, pos(*c.parts[2]).y);
    });
    EXPECT_LT(widest, 0.05f);
    EXPECT_LT(lowest, 5.5f) << "swung down";
    EXPECT_NEAR(c.probes[0].gap(), 0.0f, 0.02f) << "still on its hook";
}

// A fighter's bones: nested objects, each with a kinematic body, joined to its parent bone. Alive
// they follow the root; at death they turn dynamic, get the collapse impulse and fall as one.
TEST_F(PhysicsScene, BoneHierarchyFollowsItsRootThenCollapsesAsARagdoll) {
    floor();
    kd::SceneObject& root = object("Fighter", {0.0f, 0.0f, 0.0f});
    std::vector<RigidBody*> bones;
    std::vector<AnchorProbe> probes;
    kd::SceneObject* parent = &root;
    for (int i = 0; i < 4; ++i) {
        // A spine going up, then an arm out to the side.
        kd::SceneObject& bone = object("Bone" + std::to_string(i), {}, 9, parent);
        bone.transform().setPositionInParent(i == 0  ? glm::vec3(0, 2.0f, 0)
                                             : i < 3 ? glm::vec3(0, 1.0f, 0)
                                                     : glm::vec3(0.6f, 0, 0));
        if (i == 3) {
            auto& arm = bone.attach<kd::CapsuleCollider>(0.2f, 1.2f, glm::vec3(0.6f, 0, 0));
            arm.setAxis(kd::CapsuleCollider::Axis::X);
        } else {
            bone.attach<kd::CapsuleCollider>(0.35f, 1.0f, glm::vec3(0, 0.5f, 0));
        }
        RigidBody& rb = bone.attach<RigidBody>();
        rb.setMovedByCode(true);
        rb.setHasGravity(false);
        rb.setMass(i == 3 ? 1.0f : 3.0f);
        rb.setDamping(0.05f, 0.3f);
        if (i > 0) {
            Joint& j = bone.attach<Joint>();
            j.setConnectedBody(bones.back());
            if (i == 3) {
                j.setAxes({1, 0, 0}, {0, 1, 0});
                j.setConeLimits(80.0f, 80.0f, 40.0f);
            } else {
                j.setType(Joint::Type::Hinge);
                j.setAxes({1, 0, 0}, {0, 0, 1});
                j.setHingeLimits(-60.0f, 60.0f);
            }
            probes.push_back(AnchorProbe::of(j));
        }
        bones.push_back(&rb);
        parent = &bone;
    }
    EXPECT_EQ(world.jointCount(), 3u);

    // Alive: the root walks and turns; the bones go with it, exactly.
    run(1.0f, [&] {
        root.transform().setPosition(pos(root) + glm::vec3(0.05f, 0, 0));
        root.transform().rotateLocal({0, 1, 0}, 2.0f);
    });
    run(kdtest::kStep);  // the last move is taken up by the next step
    EXPECT_NEAR(
        glm::length(bones[3]->centerOfMass() - bones[3]->object().transform().pointToWorld({0.6f, 0, 0})),
        0.0f, 1e-4f);
    EXPECT_NEAR(pos(*bones[0]).y, 2.0f, 1e-5f);

    // Death: ragdoll on, part by part, then the collapse impulse many times over.
    for (RigidBody* b : bones) {
        b->setHasGravity(true);
        b->setMovedByCode(false);
    }
    for (RigidBody* b : bones)
        for (int k = 0; k < 4; ++k) b->addImpulse(b->mass() * (glm::vec3(0, 0.2f, 0) + glm::vec3(0, 0, 1)));
    float widest = 0.0f;
    run(2.0f, [&] {
        for (const AnchorProbe& p : probes) widest = std::max(widest, p.gap());
    });
    EXPECT_LT(widest, 0.06f) << "the ragdoll came apart";
    for (RigidBody* b : bones) EXPECT_LT(pos(*b).y, 1.0f) << b->object().name() << " fell";
    EXPECT_GT(pos(*bones[0]).z, pos(root).z + 0.5f) << "thrown along the impulse";
    float fastest = 0.0f;
    run(1.0f, [&] {
        for (RigidBody* b : bones) fastest = std::max(fastest, glm::length(b->velocity()));
    });
    EXPECT_LT(fastest, 0.1f) << "settled within about two seconds";

    // Revive: kinematic again, the bones snap back under the root.
    for (RigidBody* b : bones) b->setMovedByCode(true);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        kd::Transform& t = bones[i]->object().transform();
        t.setPositionInParent(i == 0  ? glm::vec3(0, 2.0f, 0)
                              : i < 3 ? glm::vec3(0, 1.0f, 0)
                                      : glm::vec3(0.6f, 0, 0));
        t.setRotationInParent(glm::quat(1, 0, 0, 0));
    }
    run(0.1f);
    EXPECT_NEAR(pos(*bones[0]).y, 2.0f, 1e-5f);
    for (const AnchorProbe& p : probes) EXPECT_LT(p.gap(), 1e-4f);
}

// A knee: this body turns relative to the one it hangs from, right-handed about the axis, between
// the limits.
TEST_F(PhysicsScene, HingeKeepsItsAngleWithinTheLimits) {
    for (float push : {8.0f, -8.0f}) {
        kd::SceneObject& shin = object("Shin", {0.0f, 5.0f, 0.0f});
        shin.attach<kd::BoxCollider>(glm::vec3(0.2f, 2.0f, 0.2f));
        RigidBody& rb = shin.attach<RigidBody>();
        Joint& knee = shin.attach<Joint>();
        knee.setType(Joint::Type::Hinge);
        knee.setAnchor({0.0f, 1.0f, 0.0f});
        knee.setAxes({0, 0, 1}, {1, 0, 0});
        knee.setHingeLimits(0.0f, 45.0f);
        ASSERT_TRUE(knee.isConnected());
        // Turning about the hook, not about its own middle: the middle moves too.
        rb.setAngularVelocity({0.0f, 0.0f, push});
        rb.setVelocity({push, 0.0f, 0.0f});

        float lo = 1e9f, hi = -1e9f;
        run(1.5f, [&] {
            const float a = knee.hingeAngle();
            lo = std::min(lo, a);
            hi = std::max(hi, a);
            // The angle as the object shows it: its down vector turned about z.
            const glm::vec3 down = -shin.transform().up();
            const float shown = glm::degrees(std::atan2(down.x, -down.y));
            ASSERT_NEAR(shown, a, 1.0f);
        });
        if (push > 0) {
            EXPECT_GT(hi, 40.0f) << "swung up to the limit";
            EXPECT_LT(hi, 48.0f) << "and not past it";
        } else {
            EXPECT_GT(lo, -5.0f) << "cannot bend the wrong way (beyond about a half step of its motion)";
        }
        EXPECT_GT(lo, -5.0f);
        engine.destroy(shin);
        run(kdtest::kStep);
    }
}

// A shoulder: each swing has its own limit, about the swing axis and about the axis across.
TEST_F(PhysicsScene, ConeTwistKeepsEachSwingWithinItsLimit) {
    struct Case {
        glm::vec3 push;
        float limit;
    } cases[] = {
        {{0.0f, 0.0f, 6.0f}, 20.0f},  // swings about x, the swing axis
        {{6.0f, 0.0f, 0.0f}, 40.0f},  // swings about z, the axis across
    };
    for (const Case& c : cases) {
        kd::SceneObject& bar = object("Bar", {0.0f, 5.0f, 0.0f});
        bar.attach<kd::CapsuleCollider>(0.2f, 2.0f);
        RigidBody& rb = bar.attach<RigidBody>();
        Joint& j = bar.attach<Joint>();
        j.setAnchor({0.0f, 1.0f, 0.0f});
        j.setAxes({0, -1, 0}, {1, 0, 0});  // twist along the bar, hanging down
        j.setConeLimits(20.0f, 40.0f, 10.0f);
        rb.addImpulseAtPosition(c.push, pos(bar) + glm::vec3(0, -1.0f, 0));
        float widest = 0.0f;
        run(2.0f, [&] {
            const float swing = glm::degrees(std::acos(std::clamp(bar.transform().up().y, -1.0f, 1.0f)));
            widest = std::max(widest, swing);
        });
        EXPECT_GT(widest, c.limit - 3.0f) << "reached the limit " << c.limit;
        EXPECT_LT(widest, c.limit + 3.0f) << "went past the limit " << c.limit;
        engine.destroy(bar);
        run(kdtest::kStep);
    }
}

TEST_F(PhysicsScene, JoinedBodiesDoNotCollideWithEachOther) {
    auto pair = [&](float x, bool joined) -> RigidBody& {
        RigidBody& a = box("A", {x, 5.0f, 0.0f});
        RigidBody& b = box("B", {x + 0.3f, 5.0f, 0.0f});
        a.setHasGravity(false);
        b.setHasGravity(false);
        if (joined) b.object().attach<Joint>().setConnectedBody(&a);
        return b;
    };
    RigidBody& joined = pair(0.0f, true);
    RigidBody& loose = pair(10.0f, false);
    run(0.5f);
    EXPECT_LT(glm::length(joined.velocity()), 0.01f) << "overlapping, joined: left alone";
    EXPECT_GT(glm::length(loose.velocity()), 0.1f) << "overlapping, not joined: pushed apart";
}

TEST_F(PhysicsScene, JointWaitsForItsBodiesAndFollowsThemInAndOut) {
    kd::SceneObject& upper = object("Upper", {0.0f, 5.0f, 0.0f});
    kd::SceneObject& lower = object("Lower", {0.0f, 4.0f, 0.0f});
    lower.attach<kd::SphereCollider>(0.3f);
    lower.attach<RigidBody>().setHasGravity(false);
    Joint& j = lower.attach<Joint>();
    j.setAnchor({0.0f, 0.5f, 0.0f});

    upper.attach<kd::SphereCollider>(0.3f);
    RigidBody& upperBody = upper.attach<RigidBody>();
    upperBody.setMovedByCode(true);
    j.setConnectedBody(&upperBody);
    EXPECT_TRUE(j.isConnected());

    upperBody.setEnabled(false);
    EXPECT_FALSE(j.isConnected());
    EXPECT_EQ(world.jointCount(), 0u);
    lower.transform().setPosition({2.0f, 4.0f, 0.0f});  // dragged off meanwhile
    run(0.1f);
    upperBody.setEnabled(true);
    EXPECT_TRUE(j.isConnected()) << "reconnects when the body is back";
    lower.findComponent<RigidBody>()->setHasGravity(true);
    run(2.0f);
    EXPECT_NEAR(glm::length(pos(lower) - glm::vec3(0.0f, 4.5f, 0.0f)), 0.5f, 0.05f)
        << "pulled back to hang from the same point of the upper body";

    // A joint made before its connected body exists connects when that body arrives.
    kd::SceneObject& late = object("Late", {5.0f, 4.0f, 0.0f});
    late.attach<kd::SphereCollider>(0.3f);
    late.attach<RigidBody>();
    kd::SceneObject& anchorObj = object("Anchor", {5.0f, 5.0f, 0.0f});
    anchorObj.setOn(false);
    anchorObj.attach<kd::SphereCollider>(0.3f);
    RigidBody& anchorBody = anchorObj.attach<RigidBody>();
    anchorBody.setMovedByCode(true);
    Joint& lateJoint = late.attach<Joint>();
    lateJoint.setConnectedBody(&anchorBody);
    EXPECT_FALSE(lateJoint.isConnected());
    anchorObj.setOn(true);
    EXPECT_TRUE(lateJoint.isConnected());

    // A destroyed connected body breaks the joint for good; the other body falls free.
    engine.destroy(upper);
    run(0.5f);
    EXPECT_FALSE(j.isConnected());
    EXPECT_LT(pos(lower).y, 2.0f);
}

}  // namespace
