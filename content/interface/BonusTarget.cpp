/*
 * Builds the dummy as a tree of bodies moved by code, hands its parts to an AIproperty script, and
 * spawns copies of it from a template. The wobble clips find the bones by object name, so "Spine",
 * "Chest", "Head" and "LeftUpperLeg" must be spelled alike in the clips and in buildTarget. The
 * animation graph and the materials are made once and shared. placeBonusTarget registers the
 * template itself before spawning, so callers need no set-up call.
 */
#include "content/interface/BonusTarget.h"

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshDrawer.h"
#include "game/match/AIproperty.h"

namespace kd::content {

namespace {

// The wobble of a struck dummy: the stand rocks back from the blow and springs back past upright
// twice before it settles. `lean` is the first swing in degrees, `part` the bone the blow lands on.
AnimationClipPtr wobble(const std::string& name, float lean, const char* part, float partKick) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = 0.9f;
    // The swings alternate and shrink: a lean of 14 gives -14, 7.7, -3.5, 1.4 and then 0 degrees.
    // Starting and ending at zero matches the idle pose, so the fades in and out have no offset to
    // hide.
    c->rotationKey("Spine", 0.0f, {0, 0, 0});
    c->rotationKey("Spine", 0.08f, {-lean, 0, 0}, Ease::Out);
    c->rotationKey("Spine", 0.32f, {lean * 0.55f, 0, 0});
    c->rotationKey("Spine", 0.55f, {-lean * 0.25f, 0, 0});
    c->rotationKey("Spine", 0.75f, {lean * 0.1f, 0, 0});
    c->rotationKey("Spine", 0.9f, {0, 0, 0});
    // The struck part hangs below the spine in the tree, so this rotation adds to the lean. It
    // peaks at 0.07 seconds, just before the spine does at 0.08, and the z share twists the part a
    // little sideways.
    c->rotationKey(part, 0.0f, {0, 0, 0});
    c->rotationKey(part, 0.07f, {-partKick, 0, partKick * 0.3f}, Ease::Out);
    c->rotationKey(part, 0.4f, {partKick * 0.3f, 0, 0});
    c->rotationKey(part, 0.9f, {0, 0, 0});
    return c;
}

// A slow sway of 1.5 degrees to one side and back. The first and last keys are equal, so the loop
// closes without a jump.
AnimationClipPtr idle() {
    auto c = std::make_shared<AnimationClip>();
    c->name = "Idle";
    c->length = 2.4f;
    c->loop = true;
    c->rotationKey("Spine", 0.0f, {0, 0, 0});
    c->rotationKey("Spine", 1.2f, {0, 0, 1.5f});
    c->rotationKey("Spine", 2.4f, {0, 0, 0});
    return c;
}

// Built on the first call and then shared, so a change made to the graph later would reach each
// target that uses it.
AnimationGraphPtr targetController() {
    static const AnimationGraphPtr shared = [] {
        auto g = std::make_shared<AnimationGraph>();
        // The reaction parameters every fighter's base writes; the dummy only needs the triggers.
        for (const char* p : {"Lowkickhit", "Midkickhit", "Highkickhit", "Idlecount", "Highkickcount",
                              "Midkickcount", "Lowkickcount", "Victory"})
            g->addInteger(p, -1);
        // Added before the hit states because each of them needs this index for its way back.
        const int still = g->addState("Idle", idle());
        struct Hit {
            const char* trigger;
            const char* state;
            float lean;
            const char* part;
        };
        // One row per kick height. The lean grows with height, and the part turns 1.4 times as
        // far: 8 gives 11.2 degrees, 14 gives 19.6 and 18 gives 25.2.
        for (const Hit& h :
             {Hit{"Lowkick", "Hitlow", 8.0f, "LeftUpperLeg"}, Hit{"Midkick", "Hitmid", 14.0f, "Chest"},
              Hit{"Highkick", "Hithigh", 18.0f, "Head"}}) {
            g->addTrigger(h.trigger);
            const int s = g->addState(h.state, wobble(h.state, h.lean, h.part, h.lean * 1.4f));
            // Entering from any state lets a new kick cut short a wobble still playing, not just
            // start one from idle.
            auto& in =
                g->addTransition(AnimationGraph::kAnyState, s, {{ConditionMode::TriggerSet, h.trigger, 0}});
            in.fadeSeconds = 0.04f;
            // Without this a second kick at the same height would not restart the wobble it is
            // already in.
            in.canTransitionToSelf = true;
            // The way back has no condition: the wobble plays to its end and then fades into idle.
            auto& out = g->addTransition(s, still);
            out.waitsForEnd = true;
            out.exitTime = 1.0f;
            out.fadeSeconds = 0.15f;
        }
        g->defaultState = still;
        return AnimationGraphPtr(g);
    }();
    return shared;
}

MaterialPtr material(glm::vec4 colour, const char* name, MaterialPattern pattern = MaterialPattern::None,
                     glm::vec4 patternColour = {0, 0, 0, 1}, float patternScale = 1.0f) {
    auto m = makeMaterial(colour, name);
    m->pattern = pattern;
    m->patternColor = patternColour;
    m->patternScale = patternScale;
    return m;
}

// buildTarget keeps a single set, so parts share materials: the rim, the pole and the pegs are all
// the same wood, the base and the belt the same iron. Recolouring one recolours the others.
struct Looks {
    MaterialPtr wood = material({0.62f, 0.40f, 0.22f, 1.0f}, "Dummywood", MaterialPattern::Stripes,
                                {0.52f, 0.32f, 0.17f, 1.0f}, 0.18f);
    MaterialPtr pad = material({0.88f, 0.20f, 0.18f, 1.0f}, "Dummypad", MaterialPattern::Stripes,
                               {0.96f, 0.92f, 0.86f, 1.0f}, 0.55f);
    MaterialPtr canvas = material({0.94f, 0.88f, 0.74f, 1.0f}, "Dummycanvas");
    MaterialPtr iron = material({0.22f, 0.23f, 0.28f, 1.0f}, "Dummyiron");
    MaterialPtr ink = material({0.08f, 0.08f, 0.10f, 1.0f}, "Dummyink");
    MaterialPtr bullseye = material({0.96f, 0.92f, 0.86f, 1.0f}, "Dummybullseye", MaterialPattern::Rings,
                                    {0.88f, 0.20f, 0.18f, 1.0f}, 0.16f);
    MaterialPtr shadow = material({0.0f, 0.0f, 0.0f, 0.35f}, "Dummyshadow");
};

// A body part: its own kinematic body (falling free once the target breaks) and a shape to see.
SceneObject& part(Engine& e, const char* name, SceneObject& parent, glm::vec3 at, float mass) {
    SceneObject& o = e.createObject(name, &parent);
    o.transform().setPositionInParent(at);
    // Moved by code and without gravity, the body follows its animated bone instead of sagging
    // away from it. The mass starts to matter once the body is released.
    RigidBody& body = o.attach<RigidBody>();
    body.setMass(mass);
    body.setMovedByCode(true);
    body.setHasGravity(false);
    return o;
}

MeshDrawer& look(SceneObject& o, MeshShape shape, MaterialPtr m) {
    MeshDrawer& r = o.attach<MeshDrawer>(shape, std::move(m));
    return r;
}

// Positions are relative to the parent, so heights add up: hips 0.25, spine 0.5, chest 2.25, head
// 5.3. The leg peg ends up at 1.4 and the middle of the bag at 3.5, which gives the low, middle
// and high kicks their marks. Moving one bone moves everything hung on it.
SceneObject& buildTarget(Engine& e) {
    static const Looks looks;
    SceneObject& root = e.createObject(kBonusTargetTemplate);
    // The centre is half the height, so the capsule stands on the floor at the root's origin.
    root.attach<CapsuleCollider>(2.0f, 5.2f, glm::vec3(0.0f, 2.6f, 0.0f));
    RigidBody& rootBody = root.attach<RigidBody>();
    rootBody.setMass(80.0f);
    rootBody.setMovedByCode(true);
    rootBody.setHasGravity(false);

    // Blob shadow: part of the stand's look, gone with the stand.
    SceneObject& shadow = e.createObject("Shadow", &root);
    // Lifted slightly off the floor, since two surfaces at the same height would flicker against
    // each other.
    shadow.transform().setPositionInParent({0.0f, 0.02f, 0.0f});
    MeshDrawer& shadowLook = look(shadow, MeshShape::Disc, looks.shadow);
    shadowLook.radius = 1.5f;
    shadowLook.castsShadow = false;

    // The weighted stand, the pole, the padded bag, a round head with a bullseye, two arm pegs and
    // a leg peg: the three kick heights each have something to hit.
    SceneObject& hips = part(e, "Hips", root, {0.0f, 0.25f, 0.0f}, 30.0f);
    hips.attach<CapsuleCollider>(1.1f, 2.2f).setAxis(CapsuleCollider::Axis::X);
    MeshDrawer& base = look(hips, MeshShape::Cylinder, looks.iron);
    base.radius = 1.15f;
    base.height = 0.5f;
    // The rim shares the base's centre but is 0.06 taller, so it shows 0.03 above and below the
    // iron. It has no body and simply rides on the hips.
    SceneObject& rim = e.createObject("Rim", &hips);
    MeshDrawer& rimLook = look(rim, MeshShape::Cylinder, looks.wood);
    rimLook.radius = 0.9f;
    rimLook.height = 0.56f;

    // The bone sits on top of the base, and the pole's centre is half its length up. The pivot is
    // thus at the pole's foot, and the wobble rocks the dummy from there.
    SceneObject& spine = part(e, "Spine", hips, {0.0f, 0.25f, 0.0f}, 8.0f);
    spine.attach<CapsuleCollider>(0.25f, 1.8f, glm::vec3(0.0f, 0.9f, 0.0f));
    MeshDrawer& pole = look(spine, MeshShape::Cylinder, looks.wood);
    pole.radius = 0.22f;
    pole.height = 1.8f;
    pole.center = {0.0f, 0.9f, 0.0f};

    SceneObject& leg = part(e, "LeftUpperLeg", spine, {0.0f, 0.9f, 0.0f}, 2.0f);
    leg.attach<CapsuleCollider>(0.2f, 1.6f).setAxis(CapsuleCollider::Axis::Z);
    MeshDrawer& legPeg = look(leg, MeshShape::Capsule, looks.wood);
    legPeg.radius = 0.2f;
    legPeg.height = 1.6f;
    // The capsule mesh stands along y by default; a quarter turn about x lays it along z, like its
    // collider.
    legPeg.orientation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));

    // Placed 0.05 below the top of the 1.8 pole, so no gap opens between pole and bag. Like the
    // pole, the bag pivots at its lower end.
    SceneObject& chest = part(e, "Chest", spine, {0.0f, 1.75f, 0.0f}, 20.0f);
    chest.attach<CapsuleCollider>(0.9f, 2.5f, glm::vec3(0.0f, 1.25f, 0.0f));
    MeshDrawer& bag = look(chest, MeshShape::Capsule, looks.pad);
    bag.radius = 0.9f;
    bag.height = 2.5f;
    bag.center = {0.0f, 1.25f, 0.0f};
    SceneObject& belt = e.createObject("Belt", &chest);
    MeshDrawer& beltLook = look(belt, MeshShape::Cylinder, looks.iron);
    // Slightly wider than the bag's 0.9, so the belt is not buried in it.
    beltLook.radius = 0.93f;
    beltLook.height = 0.22f;
    beltLook.center = {0.0f, 0.55f, 0.0f};
    for (int side : {-1, 1}) {
        SceneObject& arm = part(e, side < 0 ? "LeftUpperArm" : "RightUpperArm", chest,
                                {0.85f * static_cast<float>(side), 1.7f, 0.0f}, 2.0f);
        arm.attach<CapsuleCollider>(0.2f, 1.4f).setAxis(CapsuleCollider::Axis::X);
        MeshDrawer& peg = look(arm, MeshShape::Capsule, looks.wood);
        peg.radius = 0.2f;
        peg.height = 1.4f;
        peg.center = {0.45f * static_cast<float>(side), 0.0f, 0.0f};
        peg.orientation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    }

    // The ball's lowest point is 3.05 - 0.62 = 2.43, just under the bag's top at 2.5, so head and
    // bag stay joined.
    SceneObject& head = part(e, "Head", chest, {0.0f, 3.05f, 0.0f}, 6.0f);
    head.attach<SphereCollider>(0.62f);
    MeshDrawer& ball = look(head, MeshShape::Sphere, looks.canvas);
    ball.radius = 0.62f;
    // The face side (+z) carries a bullseye and two stitched eyes.
    SceneObject& target = e.createObject("Bullseye", &head);
    target.transform().setPositionInParent({0.0f, -0.05f, 0.6f});
    // A disc lies flat by default, as the shadow does; the quarter turn stands it up to face
    // forward.
    target.transform().setAnglesInParent({90.0f, 0.0f, 0.0f});
    MeshDrawer& disc = look(target, MeshShape::Disc, looks.bullseye);
    disc.radius = 0.36f;
    disc.castsShadow = false;
    for (int side : {-1, 1}) {
        SceneObject& eye = e.createObject("Eye", &head);
        eye.transform().setPositionInParent({0.2f * static_cast<float>(side), 0.22f, 0.55f});
        MeshDrawer& x = look(eye, MeshShape::Box, looks.ink);
        x.size = {0.16f, 0.05f, 0.05f};
        x.orientation = glm::angleAxis(glm::radians(20.0f * static_cast<float>(side)), glm::vec3(0, 0, 1));
    }

    // Must be attached before the script is filled in, which looks the Animator up on the root.
    root.attach<Animator>(targetController());

    AIproperty& script = root.attach<AIproperty>();
    script.Healthvalue = 100;
    script.Playeravatar = "ring";
    script.Playeranim = root.findComponent<Animator>();
    script.Currentplayercollider = root.findComponent<CapsuleCollider>();
    for (SceneObject* p : {&hips, &spine, &leg, &chest, &head})
        script.Allbodyparts.push_back(p->findComponent<RigidBody>());
    for (SceneObject* arm : chest.children())
        if (auto* body = arm->findComponent<RigidBody>()) script.Allbodyparts.push_back(body);
    script.Objectstodisable.push_back(&shadow);
    return root;
}

}  // namespace

// The check makes repeated calls harmless, which placeBonusTarget relies on.
void registerBonusTarget(Engine& engine) {
    if (!engine.templates().has(kBonusTargetTemplate))
        engine.templates().add(kBonusTargetTemplate, buildTarget);
}

// The position is the point on the floor under the stand, as the root's origin is at its foot. The
// health replaces the template's 100 on this copy alone. The result is null when nothing could be
// spawned or the copy carries no AIproperty.
AIproperty* placeBonusTarget(Engine& engine, glm::vec3 position, float yawDegrees, int health) {
    registerBonusTarget(engine);
    SceneObject* copy = engine.spawn(kBonusTargetTemplate);
    if (!copy) return nullptr;
    copy->transform().setPosition(position);
    copy->transform().setWorldAngles({0.0f, yawDegrees, 0.0f});
    AIproperty* target = copy->findComponent<AIproperty>();
    if (target) target->Healthvalue = health;
    return target;
}

}  // namespace kd::content
