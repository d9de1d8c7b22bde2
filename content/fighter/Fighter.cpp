/*
 * Builds a complete fighter in code: a tree of named bones, simple meshes hung on them, an
 * animator, switchable effects and a jointed set of rigid bodies. buildFighter turns a look into
 * proportions and materials, then a short-lived Builder runs the stages and fills a FighterParts
 * with pointers as it goes. Order matters: bones come before what hangs on them, and the body
 * meshes are gathered before the effects exist. fighterPartsOf recovers such a record from an
 * existing tree by object name, so the names used while building are a contract between the two.
 */
#include "content/fighter/Fighter.h"

#include <algorithm>
#include <cmath>

#include "content/fighter/Face.h"
#include "content/fighter/FighterClips.h"
#include "content/fighter/FighterMeshes.h"
#include "content/fighter/FighterProportions.h"
#include "content/fighter/Flicker.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace kd::content {

namespace {

// The root gets the first layer and each bone with a rigid body gets the second, so the standing
// capsule and the ragdoll's colliders can be told apart by layer.
constexpr int kFighterLayer = 8;
constexpr int kBodyPartLayer = 9;

// The root capsule encloses the standing body; the game narrows it during a kick.
constexpr float kCapsuleRadius = 2.0f;
// The capsule's centre sits at half this height, 2.5. The aura and the shield are centred on a
// literal 2.5, so a new height here needs the same change there.
constexpr float kCapsuleHeight = 5.0f;

// In the order buildFighter lists them.
const char* const kBodyPartBones[] = {"Hips",          "Chest",         "Head",         "LeftUpperLeg",
                                      "LeftLowerLeg",  "LeftUpperArm",  "LeftLowerArm", "RightUpperLeg",
                                      "RightLowerLeg", "RightUpperArm", "RightLowerArm"};

glm::vec4 rgba(const glm::vec3& c, float a = 1.0f) {
    return {c, a};
}
// Scales the three channels alike and clamps them to 0..1, so a factor below 1 darkens without
// shifting the hue: a channel of 0.5 at 0.86 becomes 0.43.
glm::vec3 shade(const glm::vec3& c, float f) {
    return glm::clamp(c * f, glm::vec3(0.0f), glm::vec3(1.0f));
}
// Angles are in degrees, as the mohawk's use of glm::degrees shows.
glm::quat euler(float x, float y, float z) {
    return math::fromEuler({x, y, z});
}

// One set of materials per fighter, shared by many meshes: changing the skin material, for
// instance, changes the neck, the bare limbs and the skull together.
struct Palette {
    MaterialPtr skin, skinShade, top, topDark, bottom, accent, hair, brow, white, pupil, mouth, sole, glove;
};

// Derives the palette from the look's few colours; the darker variants are computed, so a new look
// needs no extra entries for them. Each material's name starts with the look's name, which keeps
// two fighters' materials apart as long as their looks are named differently.
Palette paletteFor(const FighterLook& l) {
    Palette p;
    p.skin = makeMaterial(rgba(l.skin), l.name + ".skin");
    p.skinShade = makeMaterial(rgba(shade(l.skin, 0.86f)), l.name + ".skinShade");
    p.top = makeMaterial(rgba(l.primary), l.name + ".top");
    p.topDark = makeMaterial(rgba(shade(l.primary, 0.62f)), l.name + ".topDark");
    // A gi is one cloth, jacket and trousers alike.
    p.bottom = makeMaterial(rgba(l.gi ? l.primary : l.secondary), l.name + ".bottom");
    p.accent = makeMaterial(rgba(l.accent), l.name + ".accent");
    p.hair = makeMaterial(rgba(l.hairColor), l.name + ".hair");
    // The small constant is added after darkening, so black hair gives brows of 0.02 per channel
    // instead of pure black.
    p.brow = makeMaterial(rgba(shade(l.hairColor, 0.7f) + glm::vec3(0.02f)), l.name + ".brow");
    p.white = makeMaterial({0.97f, 0.97f, 0.95f, 1.0f}, l.name + ".white");
    p.pupil = makeMaterial({0.08f, 0.07f, 0.1f, 1.0f}, l.name + ".pupil");
    p.mouth = makeMaterial({0.42f, 0.07f, 0.1f, 1.0f}, l.name + ".mouth");
    p.sole = makeMaterial({0.92f, 0.92f, 0.9f, 1.0f}, l.name + ".sole");
    // Without gloves this is the skin material itself, not a copy, so the fists follow any change
    // made to the skin.
    p.glove = l.gloves ? makeMaterial(rgba(l.accent), l.name + ".glove") : p.skin;
    // A fighter is the subject of every picture: lit by the light that follows the camera.
    for (MaterialPtr* m : {&p.skin, &p.skinShade, &p.top, &p.topDark, &p.bottom, &p.accent, &p.hair, &p.brow,
                           &p.white, &p.pupil, &p.mouth, &p.sole, &p.glove})
        (*m)->subject = true;
    return p;
}

// Holds the state the build stages share. The engine, look and controller are references, so they
// must outlive the builder, which buildFighter keeps only for the length of one call. It is filled
// by position there, so the order of these fields must match that initializer.
struct Builder {
    Engine& e;
    const FighterLook& look;
    FighterProportions p;
    Palette m;
    const AnimationGraphPtr& controller;
    FighterParts parts;

    // Positions are relative to the parent bone, so changing one length moves everything further
    // down the chain with it.
    SceneObject& bone(const char* name, SceneObject& parent, const glm::vec3& at) {
        SceneObject& o = e.createObject(name, &parent);
        o.transform().setPositionInParent(at);
        return o;
    }

    // These three turn the outfit flags into what is covered. A tank top covers the torso but not
    // the arms, and a gi counts for all three, which is why the stages ask these instead of
    // testing single flags.
    bool sleeves() const { return look.gi || look.hoodie; }
    bool clothedTorso() const { return look.gi || look.hoodie || look.tankTop; }
    bool longLegs() const { return look.gi || look.longPants; }

    // Runs the stages in a fixed order. parts.root is set first because headAndFace attaches the
    // face component through it, and the skeleton is finished before any stage receives its bones.
    void build() {
        SceneObject& root = e.createObject(look.name);
        root.setLayer(kFighterLayer);
        parts.root = &root;

        // ------------------------------------------------ skeleton
        SceneObject& hips = bone("Hips", root, {0, p.hipsHeight, 0});
        SceneObject& spine = bone("Spine", hips, {0, p.spine, 0});
        SceneObject& chest = bone("Chest", spine, {0, p.chest, 0});
        SceneObject& neck = bone("Neck", chest, {0, p.neck, 0});
        SceneObject& head = bone("Head", neck, {0, p.headLift, 0});
        // Indexed by side, then from the body outward: upper, lower, end. Side 0 is left and lies
        // at negative x; torso, limbs and ragdoll rely on the same convention.
        SceneObject* legs[2][3];
        SceneObject* arms[2][3];
        for (int side = 0; side < 2; ++side) {
            const float s = side == 0 ? -1.0f : 1.0f;
            const std::string pre = side == 0 ? "Left" : "Right";
            SceneObject& ul = e.createObject(pre + "UpperLeg", &hips);
            ul.transform().setPositionInParent({s * p.hipHalfWidth, -p.hipDrop, 0});
            // Limb bones hang straight down along negative y in the bind pose. The capsules, the
            // joint axes and the sign of the knee and elbow limits all assume this.
            SceneObject& ll = bone((pre + "LowerLeg").c_str(), ul, {0, -p.upperLeg, 0});
            SceneObject& ft = bone((pre + "Foot").c_str(), ll, {0, -p.lowerLeg, 0});
            legs[side][0] = &ul;
            legs[side][1] = &ll;
            legs[side][2] = &ft;
            SceneObject& ua =
                bone((pre + "UpperArm").c_str(), chest, {s * p.shoulderHalfWidth, p.shoulderHeight, 0});
            SceneObject& la = bone((pre + "LowerArm").c_str(), ua, {0, -p.upperArm, 0});
            SceneObject& hd = bone((pre + "Hand").c_str(), la, {0, -p.lowerArm, 0});
            arms[side][0] = &ua;
            arms[side][1] = &la;
            arms[side][2] = &hd;
        }
        parts.hips = &hips;
        parts.head = &head;
        parts.leftFoot = legs[0][2];
        parts.rightFoot = legs[1][2];

        // ------------------------------------------------ body
        torso(hips, spine, chest, neck);
        headAndFace(head);
        for (int side = 0; side < 2; ++side) {
            limbs(side, legs[side], arms[side]);
        }
        outfitExtras(hips, spine, chest);
        // The key light's shadow always covers the body, however small the map.
        std::vector<MeshDrawer*> body;
        // Collected before effects runs, so flames, aura and shield don't get the shadow focus. A
        // new body mesh has to be added above this point to be included.
        root.findAllInChildren(body);
        for (MeshDrawer* r : body) r->shadowFocus = true;

        // ------------------------------------------------ animation
        parts.animator = &root.attach<Animator>(controller);

        // ------------------------------------------------ effects
        effects(root, *legs[1][1], *legs[1][2]);

        // ------------------------------------------------ physics, last: the joints take the bind
        // pose they first see as their rest pose.
        parts.capsule = &root.attach<CapsuleCollider>(kCapsuleRadius, kCapsuleHeight,
                                                      glm::vec3(0, kCapsuleHeight * 0.5f, 0));
        ragdoll(hips, chest, head, legs, arms);
    }

    // Stacks three tapered boxes on hips, spine and chest. Each belongs to its own bone, so the
    // trunk can bend, and neighbours overlap a little so that no gap opens between them.
    void torso(SceneObject& hips, SceneObject& spine, SceneObject& chest, SceneObject& neck) {
        const MaterialPtr& body = clothedTorso() ? m.top : m.skin;
        const float d = p.torsoDepth;
        // Pelvis in the trousers' colour, the waist and chest in the top's.
        addShape(e, hips, "Pelvis", MeshShape::Custom, m.bottom, {0, 0, 0}).mesh = makeTaperedBox(
            p.pelvisWidth * 0.9f, d * 0.92f, p.waistWidth * 1.02f, d * 0.98f, -0.38f, p.spine + 0.02f);
        // The waist starts 0.04 below the spine bone while the pelvis ends 0.02 above it, an
        // overlap of 0.06. Its upper end is 1.03 times the waist width, the same as the torso's
        // lower end, so the outline runs on without a step.
        addShape(e, spine, "Waist", MeshShape::Custom, body, {0, 0, 0}).mesh =
            makeTaperedBox(p.waistWidth, d, p.waistWidth * 1.03f, d * 1.02f, -0.04f, p.chest + 0.02f);
        addShape(e, chest, "Torso", MeshShape::Custom, body, {0, 0, 0}).mesh = makeTaperedBox(
            p.waistWidth * 1.03f, d * 1.02f, p.chestWidth, d * 1.06f, -0.02f, p.shoulderHeight + 0.14f);
        // A zero radius means no belly mesh; outfitExtras uses the same value to size the belt,
        // where zero simply lets the waist and torso depth decide.
        if (p.bellyRadius > 0.0f)
            addShape(e, spine, "Belly", MeshShape::Sphere, body, {0, 0.12f, d * 0.2f}, {1.05f, 0.95f, 0.9f})
                .radius = p.bellyRadius;
        // Shoulder caps round the top corners off.
        for (float s : {-1.0f, 1.0f}) {
            // A tank top counts as clothed for the torso but leaves the shoulders bare, so it has
            // to be tested separately here.
            const MaterialPtr& cap = (look.tankTop || !clothedTorso()) ? m.skin : m.top;
            addShape(e, chest, s < 0 ? "LeftShoulder" : "RightShoulder", MeshShape::Sphere, cap,
                     {s * (p.shoulderHalfWidth - 0.02f), p.shoulderHeight + 0.02f, 0})
                .radius = p.upperArmRadius * 1.45f;
        }
        auto& n = addShape(e, neck, "NeckShape", MeshShape::Cylinder, m.skin, {0, 0.02f, 0});
        // The neck thickens with the arms so that heavy builds look consistent: an upper arm
        // radius of 0.3 gives 0.22 + 0.09 = 0.31.
        n.radius = 0.22f + p.upperArmRadius * 0.3f;
        n.height = 0.5f;
        if (look.tankTop)
            addShape(e, chest, "TopStripe", MeshShape::Box, m.accent,
                     {0, p.shoulderHeight * 0.55f, d * 0.53f})
                .size = {p.chestWidth * 0.9f, 0.12f, 0.04f};
        if (!clothedTorso()) {
            // Bare-chested: a hint of pectorals.
            for (float s : {-1.0f, 1.0f})
                addShape(e, chest, s < 0 ? "LeftPec" : "RightPec", MeshShape::Box, m.skinShade,
                         {s * p.chestWidth * 0.2f, p.shoulderHeight * 0.55f, d * 0.52f}, glm::vec3(1.0f),
                         euler(0, 0, s * -6.0f))
                    .size = {p.chestWidth * 0.34f, 0.05f, 0.04f};
        }
    }

    // Builds the skull, the movable face parts, the hair and the headband. Almost everything is
    // expressed in head radii from one centre point, so a different head size keeps the layout.
    void headAndFace(SceneObject& head) {
        const float r = p.headRadius;
        // The skull's centre lies 0.8 radii above the head bone, which acts as the pivot at the
        // neck. The ragdoll's head sphere uses the same 0.8, so change both together.
        const glm::vec3 c(0, r * 0.8f, 0.02f);
        const MaterialPtr& headMat = look.mask ? m.accent : m.skin;
        addShape(e, head, "Skull", MeshShape::Sphere, headMat, c, {1.0f, 1.02f, 0.97f}).radius = r;
        for (float s : {-1.0f, 1.0f})
            addShape(e, head, s < 0 ? "LeftEar" : "RightEar", MeshShape::Sphere,
                     look.mask ? m.accent : m.skinShade, c + glm::vec3(s * r * 0.97f, -0.02f, -0.02f),
                     {0.55f, 1.0f, 0.8f})
                .radius = r * 0.2f;
        addShape(e, head, "Nose", MeshShape::Sphere, look.mask ? m.accent : m.skinShade,
                 c + glm::vec3(0, -r * 0.12f, r * 0.98f), {0.9f, 0.8f, 0.8f})
            .radius = r * 0.14f;

        // The face: its own object at the head's centre, so the parts sit on the sphere's front.
        SceneObject& faceRoot = e.createObject("Face", &head);
        faceRoot.transform().setPositionInParent(c);
        // The face offsets below are written for a head radius of 0.62 and scaled by this factor:
        // a radius of 0.31 gives 0.5 and halves them all.
        const float k = r / 0.62f;
        // The eye holes are not registered with the face, so they stay visible when an expression
        // hides the eyeballs. At k = 1 they reach forward to 0.47 + 0.19 * 0.55, about 0.57, and
        // the eyes to about 0.60, so the eyes show in front.
        if (look.mask) {
            // Eye holes of the mask.
            for (float s : {-1.0f, 1.0f})
                addShape(e, faceRoot, s < 0 ? "LeftMaskEye" : "RightMaskEye", MeshShape::Sphere, m.white,
                         {s * 0.23f * k, 0.12f * k, 0.47f * k}, {1.25f, 1.0f, 0.55f})
                    .radius = 0.19f * k;
        }
        // The component goes on the root, where fighterPartsOf asks for it, although the objects
        // it moves hang under the head.
        Face& face = parts.root->attach<Face>();
        parts.face = &face;
        for (int side = 0; side < 2; ++side) {
            const float s = side == 0 ? -1.0f : 1.0f;
            auto& eye = addShape(e, faceRoot, side == 0 ? "LeftEye" : "RightEye", MeshShape::Sphere, m.white,
                                 {s * 0.23f * k, 0.1f * k, 0.53f * k}, {1.0f, 1.25f, 0.55f});
            // With the pupil this forms layers: at k = 1 the eye's front is at about 0.60 and the
            // pupil's at 0.60 + 0.068 * 0.6, about 0.64, so the pupil isn't swallowed by the
            // white.
            eye.radius = 0.125f * k;
            auto& pupil = addShape(e, faceRoot, side == 0 ? "LeftPupil" : "RightPupil", MeshShape::Sphere,
                                   m.pupil, {s * 0.21f * k, 0.09f * k, 0.6f * k}, {1.0f, 1.3f, 0.6f});
            pupil.radius = 0.068f * k;
            auto& brow = addShape(e, faceRoot, side == 0 ? "LeftBrow" : "RightBrow", MeshShape::Box,
                                  look.mask ? m.pupil : m.brow, {s * 0.24f * k, 0.3f * k, 0.52f * k});
            brow.size = glm::vec3(0.26f, 0.06f, 0.07f) * k;
            // Registered only once the shape is placed, since setPart reads the transform as the
            // neutral pose. The radius or box size is separate from it and stays fixed through
            // every expression.
            face.setPart(side == 0 ? Face::LeftEye : Face::RightEye, eye.object());
            face.setPart(side == 0 ? Face::LeftPupil : Face::RightPupil, pupil.object());
            face.setPart(side == 0 ? Face::LeftBrow : Face::RightBrow, brow.object());
        }
        // A flat oval: a firm line when neutral, an open O or a grin when the face scales it.
        auto& mouth = addShape(e, faceRoot, "Mouth", MeshShape::Sphere, m.mouth, {0, -0.25f * k, 0.53f * k},
                               {1.0f, 0.2f, 0.3f});
        // At k = 1 the neutral half-height is 0.14 * 0.2 = 0.028. The hit expression multiplies it
        // by 4.5 to 0.126 and narrows the half-width to 0.084, which makes the O.
        mouth.radius = 0.14f * k;
        face.setPart(Face::Mouth, mouth.object());
        // Shown with the victory grin: the upper half of the open mouth.
        auto& teeth = addShape(e, faceRoot, "Teeth", MeshShape::Sphere, m.white, {0, -0.235f * k, 0.565f * k},
                               {1.12f, 0.26f, 0.22f});
        teeth.radius = 0.14f * k;
        face.setPart(Face::Teeth, teeth.object());
        // Must follow the last setPart, because parts without an object are skipped. This call
        // also tilts the brows and hides the teeth, which were created visible.
        face.setExpression(FaceExpression::Normal);

        hair(head, c, r);
        if (look.headband) {
            auto& band = addShape(e, head, "Headband", MeshShape::Cylinder, m.accent,
                                  c + glm::vec3(0, r * 0.6f, 0), glm::vec3(1.0f), euler(-10, 0, 0));
            // At 0.6 radii above the centre the skull's cross-section is about 0.8 radii wide, so
            // 0.84 puts the band just outside it.
            band.radius = r * 0.84f;
            band.height = r * 0.17f;
            // Tied at the back: the knot and the two tails sit outside the hair (which covers the
            // band's back), so they hang from it instead of poking through it.
            const bool capped =
                !look.mask && (look.hair == HairStyle::Short || look.hair == HairStyle::Spiky ||
                               look.hair == HairStyle::Ponytail || look.hair == HairStyle::Bun);
            // The knot has to clear whatever is behind the head at its height of 0.55 radii. The
            // hair cap reaches about 1.04 radii back there, so 1.08 clears it; the bare skull
            // reaches about 0.82, so 0.86 is enough for a mohawk, a mask or no hair.
            const float back = capped ? -r * 1.08f : -r * 0.86f;
            // A bow: a round knot with a loop either side, and two forked ribbon tails, all in the
            // band's colour.
            const glm::vec3 knot = c + glm::vec3(0, r * 0.55f, back);
            addShape(e, head, "HeadbandKnot", MeshShape::Sphere, m.accent, knot, {1.0f, 0.85f, 0.7f}).radius =
                r * 0.15f;
            addShape(e, head, "HeadbandLoops", MeshShape::Custom, m.accent,
                     knot + glm::vec3(0, 0, -r * 0.02f))
                .mesh = makeBowLoops(r * 0.34f, r * 0.26f, r * 0.1f, 14.0f);
            // The sign of s mirrors both the sideways offset and the 20 degree spread, so the
            // tails part from each other, while both share the 22 degree tilt about x.
            for (float s : {-1.0f, 1.0f})
                addShape(e, head, s < 0 ? "HeadbandTailL" : "HeadbandTailR", MeshShape::Custom, m.accent,
                         knot + glm::vec3(s * r * 0.06f, -r * 0.04f, -r * 0.04f), glm::vec3(1.0f),
                         euler(22, 0, s * 20.0f))
                    .mesh = makeRibbonTail(r * 0.24f, r * 0.78f, r * 0.18f);
        }
    }

    // Adds the hairstyle around the skull's centre c, with r as the unit. A mask hides the hair
    // completely, whatever style the look names.
    void hair(SceneObject& head, const glm::vec3& c, float r) {
        if (look.mask || look.hair == HairStyle::None) return;
        // Shared base of four styles. It is raised and pushed back so that its front ends at 1.02
        // - 0.1 = 0.92 radii, behind the skull's 0.97, which leaves the face free while the crown
        // and back are covered. The headband's knot distance depends on these numbers.
        auto cap = [&] {
            addShape(e, head, "HairCap", MeshShape::Sphere, m.hair, c + glm::vec3(0, r * 0.2f, -r * 0.1f),
                     {1.04f, 0.86f, 1.0f})
                .radius = r * 1.02f;
        };
        switch (look.hair) {
            case HairStyle::None:
                break;
            case HairStyle::Short:
                cap();
                addShape(e, head, "Fringe", MeshShape::Box, m.hair, c + glm::vec3(0, r * 0.78f, r * 0.55f),
                         glm::vec3(1.0f), euler(-30, 0, 0))
                    .size = {r * 1.3f, r * 0.25f, r * 0.4f};
                break;
            case HairStyle::Spiky: {
                cap();
                // Pairs of tilt about x and tilt about z, in degrees. All five spikes share one
                // centre above the crown and fan out by rotation alone.
                const float tilt[5][2] = {{-35, 0}, {-10, -30}, {-10, 30}, {15, -15}, {15, 15}};
                for (int i = 0; i < 5; ++i)
                    addShape(e, head, "Spike" + std::to_string(i), MeshShape::Box, m.hair,
                             c + glm::vec3(0, r * 0.9f, 0), glm::vec3(1.0f), euler(tilt[i][0], 0, tilt[i][1]))
                        .size = {r * 0.35f, r * 0.9f, r * 0.35f};
                break;
            }
            case HairStyle::Mohawk:
                for (int i = 0; i < 5; ++i) {
                    // Steps through -50, -20, 10, 40 and 70 degrees from straight up, running from
                    // the back of the head to the forehead. Sine and cosine place each box on the
                    // skull, and the same angle turns it to point outward: at -50 degrees it sits
                    // 0.66 radii up and 0.78 back. Changing the count needs a new step to keep
                    // this span.
                    const float a = glm::radians(-50.0f + 30.0f * static_cast<float>(i));
                    addShape(e, head, "Mohawk" + std::to_string(i), MeshShape::Box, m.hair,
                             c + glm::vec3(0, std::cos(a) * r * 1.02f, std::sin(a) * r * 1.02f),
                             glm::vec3(1.0f), euler(glm::degrees(a), 0, 0))
                        .size = {r * 0.32f, r * 0.7f, r * 0.34f};
                }
                break;
            case HairStyle::Ponytail:
                cap();
                // The tie reaches back to 1.16 radii, slightly past the hair cap's 1.1 at that
                // height, so it shows as a small bump where the tail begins.
                addShape(e, head, "HairTie", MeshShape::Sphere, m.accent,
                         c + glm::vec3(0, r * 0.35f, -r * 1.0f))
                    .radius = r * 0.16f;
                {
                    auto& tail =
                        addShape(e, head, "Ponytail", MeshShape::Capsule, m.hair,
                                 c + glm::vec3(0, -r * 0.25f, -r * 1.15f), glm::vec3(1.0f), euler(-18, 0, 0));
                    tail.radius = r * 0.22f;
                    tail.height = r * 1.4f;
                }
                break;
            case HairStyle::Bun:
                cap();
                addShape(e, head, "Bun", MeshShape::Sphere, m.hair, c + glm::vec3(0, r * 0.85f, -r * 0.55f))
                    .radius = r * 0.38f;
                break;
        }
    }

    // Dresses one leg and one arm, each given as upper, lower and end bone. Where a mesh would
    // share a bone's name it takes a suffix, as in UpperArmShape or FootShape, because the bones
    // are later found by name.
    void limbs(int side, SceneObject* const leg[3], SceneObject* const arm[3]) {
        const bool left = side == 0;
        const std::string pre = left ? "Left" : "Right";
        // Legs: thighs in the trousers' colour, shins too when the trousers are long.
        auto& thigh =
            addShape(e, *leg[0], pre + "Thigh", MeshShape::Capsule, m.bottom, {0, -p.upperLeg * 0.5f, 0});
        thigh.radius = p.thighRadius;
        // Longer than the bone by one radius, split between the two ends, so thigh and shin
        // overlap at the knee and no gap shows when it bends.
        thigh.height = p.upperLeg + p.thighRadius;
        auto& shin = addShape(e, *leg[1], pre + "Shin", MeshShape::Capsule, longLegs() ? m.bottom : m.skin,
                              {0, -p.lowerLeg * 0.5f, 0});
        shin.radius = p.shinRadius;
        shin.height = p.lowerLeg + p.shinRadius * 0.6f;
        if (!longLegs()) {
            // Shorts end in a cuff above the knee.
            auto& cuff = addShape(e, *leg[0], pre + "ShortsCuff", MeshShape::Cylinder, m.bottom,
                                  {0, -p.upperLeg * 0.82f, 0});
            cuff.radius = p.thighRadius * 1.08f;
            cuff.height = 0.14f;
        }
        // A gi is worn without shoes; every other outfit gets a sole and a toe cap.
        const bool barefoot = look.gi;
        // Keeps the heel 0.24 behind the ankle for any foot length: a length of 1.0 puts the
        // centre at 0.26, so the foot runs from -0.24 to 0.76. The ragdoll's foot box repeats this
        // formula and has to follow it.
        const glm::vec3 footAt(0, -0.12f, p.foot.z * 0.5f - 0.24f);
        addShape(e, *leg[2], pre + "FootShape", MeshShape::Box, barefoot ? m.skin : m.bottom, footAt).size =
            p.foot;
        if (!barefoot) {
            // The sole spans from 0.31 to 0.53 foot heights below the foot's centre, so it sticks
            // out 0.03 under the foot box and, being 4 percent larger, shows as a rim around it.
            addShape(e, *leg[2], pre + "Sole", MeshShape::Box, m.sole,
                     footAt + glm::vec3(0, -p.foot.y * 0.42f, 0.01f))
                .size = {p.foot.x * 1.04f, p.foot.y * 0.22f, p.foot.z * 1.04f};
            addShape(e, *leg[2], pre + "ShoeToe", MeshShape::Sphere, m.bottom,
                     footAt + glm::vec3(0, -0.02f, p.foot.z * 0.45f), {1.0f, 0.62f, 0.75f})
                .radius = p.foot.x * 0.52f;
        } else {
            addShape(e, *leg[2], pre + "Toes", MeshShape::Sphere, m.skin,
                     footAt + glm::vec3(0, -0.03f, p.foot.z * 0.45f), {1.0f, 0.6f, 0.7f})
                .radius = p.foot.x * 0.5f;
        }

        // Arms: sleeves in the top's colour, bare skin otherwise.
        const MaterialPtr& upper = sleeves() ? m.top : m.skin;
        // A gi and a hoodie both cover the forearm, so upper and lower arm match in each outfit; a
        // tank top leaves both bare.
        const MaterialPtr& lower = look.hoodie ? m.top : (look.gi ? m.top : m.skin);
        auto& ua = addShape(e, *arm[0], pre + "UpperArmShape", MeshShape::Capsule, upper,
                            {0, -p.upperArm * 0.5f, 0});
        ua.radius = p.upperArmRadius;
        ua.height = p.upperArm + p.upperArmRadius;
        auto& fa =
            addShape(e, *arm[1], pre + "ForearmShape", MeshShape::Capsule, lower, {0, -p.lowerArm * 0.5f, 0});
        fa.radius = p.forearmRadius;
        fa.height = p.lowerArm + p.forearmRadius;
        if (look.gi) {
            // Wide gi sleeves end above the wrist.
            auto& cuff = addShape(e, *arm[1], pre + "SleeveCuff", MeshShape::Cylinder, m.top,
                                  {0, -p.lowerArm * 0.62f, 0});
            cuff.radius = p.forearmRadius * 1.35f;
            cuff.height = 0.2f;
        }
        // The fist hangs below the wrist by 0.75 of its radius, so it overlaps the forearm's end.
        // Its material is plain skin unless the look has gloves.
        addShape(e, *arm[2], pre + "Fist", MeshShape::Sphere, m.glove, {0, -p.handRadius * 0.75f, 0.02f},
                 {1.0f, 1.05f, 1.1f})
            .radius = p.handRadius;
        if (look.gloves) {
            auto& cuff = addShape(e, *arm[2], pre + "GloveCuff", MeshShape::Cylinder, m.white, {0, 0.02f, 0});
            cuff.radius = p.forearmRadius * 1.15f;
            cuff.height = 0.14f;
        }
    }

    // Adds thin pieces in front of or behind the clothes. Their z offsets are slightly more than
    // half the torso depth, so they lie on the surface instead of sinking into it.
    void outfitExtras(SceneObject& hips, SceneObject& spine, SceneObject& chest) {
        const float d = p.torsoDepth;
        if (look.gi) {
            // Crossed lapels on the jacket's front.
            for (float s : {-1.0f, 1.0f})
                addShape(e, chest, s < 0 ? "LapelL" : "LapelR", MeshShape::Box, m.topDark,
                         {s * 0.12f, p.shoulderHeight * 0.4f, d * 0.53f}, glm::vec3(1.0f),
                         euler(0, 0, s * -28.0f))
                    .size = {0.13f, p.shoulderHeight + 0.2f, 0.04f};
        }
        if (look.hoodie) {
            addShape(e, chest, "Hood", MeshShape::Sphere, m.topDark, {0, p.shoulderHeight + 0.02f, -d * 0.5f},
                     {1.15f, 0.62f, 0.8f})
                .radius = 0.48f;
            for (float s : {-1.0f, 1.0f})
                addShape(e, chest, s < 0 ? "DrawstringL" : "DrawstringR", MeshShape::Box, m.white,
                         {s * 0.14f, p.shoulderHeight * 0.55f, d * 0.54f})
                    .size = {0.04f, 0.34f, 0.04f};
            addShape(e, spine, "Pocket", MeshShape::Box, m.topDark, {0, p.chest * 0.45f, d * 0.52f}).size = {
                p.waistWidth * 0.6f, 0.22f, 0.04f};
        }
        // A gi brings its belt along even when the look doesn't ask for one.
        if (look.belt || look.gi) {
            // The belt must go round the larger of waist and belly: a waist of 1.2 with a belly
            // radius of 0.7 gives 1.4.
            const float w = std::max(p.waistWidth, p.bellyRadius * 2.0f);
            addShape(e, spine, "Belt", MeshShape::Box, m.accent,
                     {0, 0.02f, std::max(0.0f, p.bellyRadius * 0.2f)})
                .size = {w * 1.05f, 0.16f, std::max(d, p.bellyRadius * 1.6f) * 1.08f};
            // The belt's half-depth is 0.54 of the same maximum, so 0.56 puts the knot and ends
            // just outside it. With a depth of 1.0 and a belly radius of 0.7 the belt's front is
            // at about 0.745 and the knot's centre at about 0.767.
            const float front =
                std::max(d, p.bellyRadius * 1.6f) * 0.56f + std::max(0.0f, p.bellyRadius * 0.2f);
            addShape(e, spine, "BeltKnot", MeshShape::Box, m.accent, {0, 0.02f, front}).size = {0.2f, 0.2f,
                                                                                                0.08f};
            for (float s : {-1.0f, 1.0f})
                addShape(e, spine, s < 0 ? "BeltEndL" : "BeltEndR", MeshShape::Box, m.accent,
                         {s * 0.1f, -0.2f, front}, glm::vec3(1.0f), euler(0, 0, s * 12.0f))
                    .size = {0.1f, 0.36f, 0.04f};
        }
        (void)hips;
    }

    // Creates the flames, aura and shield once and leaves them switched off, so showing them later
    // is a matter of turning objects on. None of them casts a shadow.
    void effects(SceneObject& root, SceneObject& rightShin, SceneObject& rightFoot) {
        // Makes a translucent material that glows in its own colour. It is called twice, and all
        // the flames share those two materials.
        auto flame = [&](const glm::vec3& core, float alpha) {
            auto mat = makeMaterial({core, alpha}, look.name + ".flame");
            mat->emissive = core * 0.9f;
            mat->rim = 0.0f;
            return mat;
        };
        const MaterialPtr outer = flame({1.0f, 0.42f, 0.06f}, 0.72f);
        const MaterialPtr inner = flame({1.0f, 0.86f, 0.25f}, 0.85f);

        // An empty group under the shin: the flames follow the kicking leg, and a single switch on
        // the group covers all four.
        SceneObject& legFlames = e.createObject("PowerFlames", &rightShin);
        for (int i = 0; i < 4; ++i) {
            // The flames go down the shin at -0.15, -0.39, -0.63 and -0.87, alternating sides and
            // colours, while their radius shrinks from 1.05 to 0.75 shin radii.
            const float y = -0.15f - 0.24f * static_cast<float>(i);
            const float s = (i % 2 == 0) ? 1.0f : -1.0f;
            auto& f =
                addShape(e, legFlames, "Flame" + std::to_string(i), MeshShape::Capsule, i % 2 ? inner : outer,
                         {s * 0.12f, y, -0.14f}, glm::vec3(1.0f), euler(-25, 0, s * 14.0f));
            f.radius = p.shinRadius * (1.05f - 0.1f * static_cast<float>(i));
            f.height = 0.75f;
            f.castsShadow = false;
            // Each flame gets its own first and third value, from 9 to 12 and from 0 to 5.1, so
            // that no two are set up alike.
            f.object().attach<Flicker>(9.0f + static_cast<float>(i), 0.28f, static_cast<float>(i) * 1.7f);
        }
        SceneObject& footFlames = e.createObject("PowerFlamesFoot", &rightFoot);
        for (int i = 0; i < 2; ++i) {
            auto& f =
                addShape(e, footFlames, "FootFlame" + std::to_string(i), MeshShape::Sphere, i ? inner : outer,
                         {0, 0.05f, 0.1f + 0.25f * static_cast<float>(i)}, {1.0f, 1.5f, 1.0f});
            f.radius = p.foot.x * (0.75f - 0.15f * static_cast<float>(i));
            f.castsShadow = false;
            f.object().attach<Flicker>(11.0f, 0.3f, 0.6f + static_cast<float>(i));
        }
        auto auraMat = makeMaterial({1.0f, 0.55f, 0.12f, 0.16f}, look.name + ".aura");
        auraMat->emissive = {0.55f, 0.25f, 0.02f};
        auraMat->rim = 0.0f;
        auto& aura =
            addShape(e, root, "PowerAura", MeshShape::Sphere, auraMat, {0, 2.5f, 0}, {1.5f, 2.7f, 1.5f});
        // Scaled to 1.5 by 2.7 around a height of 2.5, the aura runs from -0.2 to 5.2, a little
        // beyond the root capsule's height.
        aura.radius = 1.0f;
        aura.castsShadow = false;
        aura.object().attach<Flicker>(3.0f, 0.06f, 0.0f);

        auto shieldMat = makeMaterial({0.35f, 0.65f, 1.0f, 0.26f}, look.name + ".shield");
        shieldMat->emissive = {0.08f, 0.25f, 0.7f};
        // Draws the inner faces too, so the far side of the bubble shows through the near one.
        shieldMat->doubleSided = true;
        shieldMat->rim = 0.0f;
        auto& shield = addShape(e, root, "DefenceShield", MeshShape::Sphere, shieldMat, {0, 2.5f, 0},
                                {1.0f, 1.12f, 1.0f});
        // The height scale of 1.12 gives a half-height of about 2.9, so the shield covers the
        // fighter from roughly -0.4 to 5.4.
        shield.radius = 2.6f;
        shield.castsShadow = false;
        shield.object().attach<Flicker>(1.6f, 0.04f, 0.0f);

        // The two groups and the aura are listed in the order in which fighterPartsOf looks them
        // up. An effect added here needs its name added there as well.
        for (SceneObject* o : {&legFlames, &footFlames, &aura.object()}) {
            o->setOn(false);
            parts.fireEffects.push_back(o);
        }
        shield.object().setOn(false);
        parts.defenceEffects.push_back(&shield.object());
    }

    // Turns a bone into a ragdoll part. The body starts out moved by code and without gravity, so
    // it goes where the bone goes until those settings are changed. Each call appends to
    // bodyParts, so the order of calls fixes the indices.
    RigidBody& part(SceneObject& o, float mass) {
        o.setLayer(kBodyPartLayer);
        auto& rb = o.attach<RigidBody>();
        rb.setMass(mass);
        rb.setMovedByCode(true);
        rb.setHasGravity(false);
        rb.setDamping(0.05f, 0.3f);
        parts.bodyParts.push_back(&rb);
        return rb;
    }

    // Joins a bone to its parent body with a joint that can swing and twist within limits in
    // degrees. The axis runs along the bone: up for chest and head, down for thighs and upper
    // arms. The joint sits on the child, and the parent's body must already exist.
    static void cone(SceneObject& o, RigidBody& parent, const glm::vec3& axis, float swing1, float swing2,
                     float twist) {
        auto& j = o.attach<Joint>();
        j.setType(Joint::Type::ConeTwist);
        j.setAxes(axis, glm::vec3(1, 0, 0));
        j.setConeLimits(swing1, swing2, twist);
        j.setConnectedBody(&parent);
    }
    // Turns about the x axis only. For a bone hanging down, a positive angle swings its end
    // backward and a negative one forward, which is why knee and elbow have opposite ranges.
    static void hinge(SceneObject& o, RigidBody& parent, float minAngle, float maxAngle) {
        auto& j = o.attach<Joint>();
        j.setType(Joint::Type::Hinge);
        j.setAxes(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
        j.setHingeLimits(minAngle, maxAngle);
        j.setConnectedBody(&parent);
    }

    // Adds bodies, colliders and joints to eleven bones, working outward from the hips so that
    // each parent body exists before its child is joined. Spine, neck, hands and feet get no body
    // of their own. The order has to stay the same as in kBodyPartBones, or a rebuilt record would
    // number the parts differently.
    void ragdoll(SceneObject& hips, SceneObject& chest, SceneObject& head, SceneObject* const legs[2][3],
                 SceneObject* const arms[2][3]) {
        // Neighbouring parts stay within a factor of about two in mass, so the joints hold.
        RigidBody& hipsBody = part(hips, 3.0f);
        hips.attach<BoxCollider>(glm::vec3(p.pelvisWidth * 0.85f, 0.55f, p.torsoDepth * 0.8f),
                                 glm::vec3(0, -0.08f, 0));
        RigidBody& chestBody = part(chest, 3.0f);
        // The box reaches from the spine bone up to just above the shoulders, covering the waist,
        // which has no body. With chest 0.6 and shoulder height 0.8 it is 1.5 tall and centred at
        // 0.15, so it spans -0.6 to 0.9.
        chest.attach<BoxCollider>(
            glm::vec3(p.chestWidth * 0.8f, p.chest + p.shoulderHeight + 0.1f, p.torsoDepth * 0.8f),
            glm::vec3(0, (p.shoulderHeight + 0.1f - p.chest) * 0.5f, 0));
        cone(chest, hipsBody, {0, 1, 0}, 25, 20, 20);
        part(head, 1.5f);
        head.attach<SphereCollider>(p.headRadius * 0.95f, glm::vec3(0, p.headRadius * 0.8f, 0));
        cone(head, chestBody, {0, 1, 0}, 35, 30, 40);
        for (int side = 0; side < 2; ++side) {
            SceneObject& ul = *legs[side][0];
            SceneObject& ll = *legs[side][1];
            RigidBody& thigh = part(ul, 2.0f);
            // Slightly slimmer and shorter than the visible thigh, which reduces the overlap with
            // the neighbouring colliders around hip and knee.
            ul.attach<CapsuleCollider>(p.thighRadius * 0.9f, p.upperLeg + p.thighRadius * 0.5f,
                                       glm::vec3(0, -p.upperLeg * 0.5f, 0));
            cone(ul, hipsBody, {0, -1, 0}, 70, 35, 20);
            part(ll, 1.5f);
            ll.attach<CapsuleCollider>(p.shinRadius * 0.9f, p.lowerLeg, glm::vec3(0, -p.lowerLeg * 0.5f, 0));
            // The foot rides on the shin.
            ll.attach<BoxCollider>(p.foot * 0.9f, glm::vec3(0, -p.lowerLeg - 0.12f, p.foot.z * 0.5f - 0.24f));
            // The 4 degrees on the other side of straight leave a little play, so a fully
            // stretched leg doesn't rest exactly on its limit.
            hinge(ll, thigh, -4, 140);  // the knee bends the shin backward only
            SceneObject& ua = *arms[side][0];
            SceneObject& la = *arms[side][1];
            RigidBody& upperArm = part(ua, 1.0f);
            ua.attach<CapsuleCollider>(p.upperArmRadius * 0.9f, p.upperArm,
                                       glm::vec3(0, -p.upperArm * 0.5f, 0));
            cone(ua, chestBody, {0, -1, 0}, 80, 80, 40);
            part(la, 0.9f);
            la.attach<CapsuleCollider>(p.forearmRadius * 0.85f, p.lowerArm,
                                       glm::vec3(0, -p.lowerArm * 0.5f, 0));
            // The hand has no body, so its sphere belongs to the forearm and is offset by the
            // forearm's length to sit where the fist is drawn.
            la.attach<SphereCollider>(p.handRadius * 0.85f,
                                      glm::vec3(0, -p.lowerArm - p.handRadius * 0.7f, 0));
            hinge(la, upperArm, -140, 4);  // the elbow bends the forearm forward only
        }
    }
};

}  // namespace

// Creates the fighter as a new root object in the engine and returns pointers into that tree. The
// record holds them without keeping the builder, which ends with this call.
FighterParts buildFighter(Engine& engine, const FighterLook& look, const AnimationGraphPtr& controller) {
    Builder b{engine, look, proportionsFor(look.build, look.gender), paletteFor(look), controller, {}};
    b.build();
    return b.parts;
}

// Rebuilds the record for a fighter that already exists, without creating or changing anything.
// Objects are found by the names given in Builder, so renaming a bone or effect there silently
// drops it here.
FighterParts fighterPartsOf(SceneObject& root) {
    FighterParts parts;
    parts.root = &root;
    parts.animator = root.findComponent<Animator>();
    parts.face = root.findComponent<Face>();
    parts.capsule = root.findComponent<CapsuleCollider>();
    // Follows the build order so that indices agree with those from buildFighter. A bone that is
    // missing or has no body is skipped, which shortens the list and shifts the later entries, so
    // check the size before indexing.
    for (const char* name : kBodyPartBones)
        if (SceneObject* o = root.findChild(name))
            if (auto* rb = o->findComponent<RigidBody>()) parts.bodyParts.push_back(rb);
    // Unlike the lists, these keep a null pointer when the name isn't found, so a caller has to
    // test them if the tree may be incomplete.
    parts.hips = root.findChild("Hips");
    parts.head = root.findChild("Head");
    parts.leftFoot = root.findChild("LeftFoot");
    parts.rightFoot = root.findChild("RightFoot");
    for (const char* name : {"PowerFlames", "PowerFlamesFoot", "PowerAura"})
        if (SceneObject* o = root.findChild(name)) parts.fireEffects.push_back(o);
    if (SceneObject* o = root.findChild("DefenceShield")) parts.defenceEffects.push_back(o);
    return parts;
}

}  // namespace kd::content
