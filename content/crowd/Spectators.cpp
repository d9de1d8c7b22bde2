/*
 * Builds the crowd figures out of primitive meshes hung on a tree of named joints, and the stepped
 * stands they occupy. A kind number selects a Look, and buildSpectator turns that into materials,
 * joints and meshes before it attaches the animator and the crowd scripts. The stands work from a
 * single seat list: seats() turns a layout into positions, angles and rows, and both buildStands
 * and seatPositions read it, so blocks, markers and reported positions agree. No spectator is
 * created while the stands are built; the controller is only given the seat markers.
 */
#include "content/crowd/Spectators.h"

#include <cmath>
#include <string>

#include "content/crowd/CrowdAnimations.h"
#include "engine/animation/Animator.h"
#include "engine/animation/BoneId.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshDrawer.h"
#include "game/match/Changecharanimations.h"
#include "game/match/poses.h"
#include "game/sound/Audiencecontroller.h"

namespace kd::content {

namespace {

// The style also reaches beyond the head: Bald switches the lower legs from trousers to bare skin.
enum class Hair { Short, Cap, Bald, Long, Headband };

// lookOf fills this by position, so a field added or moved here must be matched in each of its
// returns. The width and belly values are multipliers around 1, not sizes.
struct Look {
    glm::vec3 shirt, pants, shoes, skin, hair;
    float width;  // shoulders and chest
    float belly;  // waist
    Hair style;
    bool foamFinger;
    int pose;  // 0: a random one of 1..11 when the copy starts
};

Look lookOf(int kind) {
    switch (kind) {
        case 2:
            return {{0.2f, 0.45f, 0.9f},
                    {0.4f, 0.4f, 0.45f},
                    {0.1f, 0.1f, 0.12f},
                    {0.78f, 0.56f, 0.4f},
                    {1.0f, 0.8f, 0.1f},
                    0.9f,
                    0.85f,
                    Hair::Cap,
                    false,
                    0};
        case 3:
            // The hair colour never shows on this kind, because Bald adds no hair part.
            return {{1.0f, 0.78f, 0.15f},
                    {0.12f, 0.12f, 0.15f},
                    {0.85f, 0.15f, 0.15f},
                    {0.55f, 0.36f, 0.24f},
                    {0.0f, 0.0f, 0.0f},
                    1.2f,
                    1.45f,
                    Hair::Bald,
                    false,
                    0};
        case 4:
            return {{0.2f, 0.75f, 0.4f},
                    {0.45f, 0.25f, 0.6f},
                    {0.95f, 0.95f, 0.95f},
                    {0.98f, 0.84f, 0.72f},
                    {0.8f, 0.35f, 0.1f},
                    0.85f,
                    0.8f,
                    Hair::Long,
                    false,
                    0};
        // The one look with a foam finger and a fixed pose. Pose 12 lies outside the random range
        // 1..11, so the other kinds do not start in it.
        case 5:
            return {{0.55f, 0.25f, 0.8f},
                    {0.7f, 0.62f, 0.45f},
                    {0.2f, 0.35f, 0.85f},
                    {0.88f, 0.66f, 0.5f},
                    {0.15f, 0.1f, 0.08f},
                    1.0f,
                    1.0f,
                    Hair::Headband,
                    true,
                    12};
        // Kind 1 lands here, and so does any number outside 2..5, which gets this plain look
        // instead of an error.
        default:
            return {{0.86f, 0.2f, 0.2f},
                    {0.2f, 0.3f, 0.6f},
                    {0.95f, 0.95f, 0.95f},
                    {0.96f, 0.78f, 0.62f},
                    {0.25f, 0.15f, 0.1f},
                    1.0f,
                    1.0f,
                    Hair::Short,
                    false,
                    0};
    }
}

// Makes an opaque material. Passing a rim of 0, as the eyes, mouth and stands do, overrides the
// default of 1.
MaterialPtr solid(const glm::vec3& c, const std::string& name, float rim = 1.0f) {
    auto m = makeMaterial(glm::vec4(c, 1.0f), name);
    m->rim = rim;
    return m;
}

// Shorthand for creating joints and attaching meshes. It keeps a reference to the engine, so it
// must not outlive it; the returned references let the caller adjust a mesh afterwards.
class Builder {
public:
    explicit Builder(Engine& e) : engine_(e) {}

    // The position is relative to the parent, so heights add up along a chain: hips 2.15, spine
    // 2.40, chest 2.85, neck 3.65, head 3.77. The head sphere then tops out at 3.77 + 0.55 + 0.6 =
    // 4.92.
    SceneObject& node(const std::string& name, SceneObject& parent, const glm::vec3& at) {
        SceneObject& o = engine_.createObject(name, &parent);
        o.transform().setPositionInParent(at);
        return o;
    }
    // The centre offsets the mesh from its joint, so that a limb swings about the joint and not
    // about its own middle.
    MeshDrawer& box(SceneObject& o, const glm::vec3& size, const glm::vec3& centre, const MaterialPtr& m) {
        auto& r = o.attach<MeshDrawer>(MeshShape::Box, m);
        r.size = size;
        r.center = centre;
        return r;
    }
    MeshDrawer& sphere(SceneObject& o, float radius, const glm::vec3& centre, const MaterialPtr& m) {
        auto& r = o.attach<MeshDrawer>(MeshShape::Sphere, m);
        r.radius = radius;
        r.center = centre;
        return r;
    }
    MeshDrawer& capsule(SceneObject& o, float radius, float height, const glm::vec3& centre,
                        const MaterialPtr& m) {
        auto& r = o.attach<MeshDrawer>(MeshShape::Capsule, m);
        r.radius = radius;
        r.height = height;
        r.center = centre;
        return r;
    }
    // A mesh on its own child object, for parts that are not bones (eyes, hair, props).
    MeshDrawer& part(SceneObject& parent, const std::string& name, MeshShape shape, const glm::vec3& size,
                     const glm::vec3& at, const MaterialPtr& m) {
        SceneObject& o = node(name, parent, at);
        auto& r = o.attach<MeshDrawer>(shape, m);
        // Size, radius and height are all filled from the one vector, so the same call serves
        // boxes and round shapes. A cylinder asked for as 1.26 wide gets a radius of 0.63.
        r.size = size;
        r.radius = size.x * 0.5f;
        r.height = size.y;
        return r;
    }

private:
    Engine& engine_;
};

// Used for the trunk and head joints. The limb joints spell their names by hand from the side and
// the part, so a change to the bone names has to be made in both places.
std::string boneName(BoneId b) {
    return std::string(boneIdName(b));
}

}  // namespace

SceneObject& buildSpectator(Engine& engine, int kind) {
    const Look look = lookOf(kind);
    const std::string name = "Character" + std::to_string(kind);
    Builder b(engine);
    SceneObject& root = engine.createObject(name);
    // Each material is made once per spectator and shared by the meshes that use it; the names
    // carry the kind so they can be told apart.
    const auto shirt = solid(look.shirt, name + "Shirt"), pants = solid(look.pants, name + "Pants"),
               shoes = solid(look.shoes, name + "Shoes"), skin = solid(look.skin, name + "Skin"),
               hair = solid(look.hair, name + "Hair"),
               dark = solid({0.08f, 0.06f, 0.06f}, name + "Eyes", 0.0f),
               mouth = solid({0.55f, 0.12f, 0.12f}, name + "Mouth", 0.0f);

    // The hip height follows from the leg: 2.15 - 0.25 - 0.9 - 0.8 puts the foot joint at 0.2, and
    // the foot box reaches 0.07 + 0.13 below that, so the soles rest at 0. Change a leg length and
    // this must change too.
    SceneObject& hips = b.node(boneName(BoneId::Hips), root, {0.0f, 2.15f, 0.0f});
    b.box(hips, {0.95f * look.belly, 0.5f, 0.6f}, {0.0f, -0.05f, 0.0f}, pants);
    SceneObject& spine = b.node(boneName(BoneId::Spine), hips, {0.0f, 0.25f, 0.0f});
    // Only a large belly deepens the body: 1.45 gives a factor of 1.305 and a depth of about 0.72,
    // while 1.0 or less is held at 0.55, so slim figures do not become flat.
    b.box(spine, {0.9f * look.belly, 0.55f, 0.55f * std::max(1.0f, look.belly * 0.9f)}, {0.0f, 0.2f, 0.0f},
          shirt);
    SceneObject& chest = b.node(boneName(BoneId::Chest), spine, {0.0f, 0.45f, 0.0f});
    b.box(chest, {1.15f * look.width, 0.8f, 0.65f}, {0.0f, 0.35f, 0.0f}, shirt);
    SceneObject& neck = b.node(boneName(BoneId::Neck), chest, {0.0f, 0.8f, 0.0f});
    auto& neckMesh = neck.attach<MeshDrawer>(MeshShape::Cylinder, skin);
    neckMesh.radius = 0.16f;
    neckMesh.height = 0.25f;
    neckMesh.center = {0.0f, 0.06f, 0.0f};
    SceneObject& head = b.node(boneName(BoneId::Head), neck, {0.0f, 0.12f, 0.0f});
    b.sphere(head, 0.6f, {0.0f, 0.55f, 0.0f}, skin);
    // The face sits on the +z side. Each eye's centre is about 0.6 from the centre of the head
    // sphere, which is its radius, so half of the box stands out; a bigger head would swallow the
    // features.
    b.part(head, "EyeL", MeshShape::Box, {0.12f, 0.17f, 0.06f}, {-0.2f, 0.66f, 0.55f}, dark);
    b.part(head, "EyeR", MeshShape::Box, {0.12f, 0.17f, 0.06f}, {0.2f, 0.66f, 0.55f}, dark);
    b.part(head, "Mouth", MeshShape::Box, {0.26f, 0.07f, 0.05f}, {0.0f, 0.36f, 0.56f}, mouth);
    switch (look.style) {
        case Hair::Short:
            b.part(head, "Hair", MeshShape::Box, {1.1f, 0.32f, 1.12f}, {0.0f, 1.02f, -0.04f}, hair);
            break;
        case Hair::Cap:
            b.part(head, "Cap", MeshShape::Box, {1.18f, 0.34f, 1.18f}, {0.0f, 1.04f, 0.0f}, hair);
            b.part(head, "Brim", MeshShape::Box, {0.95f, 0.07f, 0.55f}, {0.0f, 0.93f, 0.72f}, hair);
            break;
        case Hair::Long:
            b.part(head, "Hair", MeshShape::Box, {1.14f, 0.3f, 1.14f}, {0.0f, 1.02f, -0.03f}, hair);
            b.part(head, "Hairback", MeshShape::Box, {1.12f, 1.05f, 0.28f}, {0.0f, 0.55f, -0.5f}, hair);
            break;
        case Hair::Headband: {
            b.part(head, "Hair", MeshShape::Box, {1.08f, 0.28f, 1.08f}, {0.0f, 1.03f, -0.05f}, hair);
            auto& band = b.part(head, "Headband", MeshShape::Cylinder, {1.26f, 0.16f, 1.26f},
                                {0.0f, 0.86f, 0.0f}, solid({0.95f, 0.95f, 0.95f}, name + "Band"));
            // Slightly more than the head's 0.6, so the band stands clear of the skin.
            band.radius = 0.63f;
            break;
        }
        case Hair::Bald:
            break;
    }

    // Both sides come from the same numbers, with the sign mirroring only x. Bones and meshes
    // therefore stay symmetrical, apart from the foam finger.
    for (int side = -1; side <= 1; side += 2) {
        const bool left = side < 0;
        const std::string s = left ? "Left" : "Right";
        // The shoulder offset scales with the same width as the chest, which keeps the arms
        // against its sides: at 1.2 the joint is at 0.864 and the chest ends at 0.69.
        SceneObject& upperArm = b.node(s + "UpperArm", chest, {side * 0.72f * look.width, 0.68f, 0.0f});
        b.capsule(upperArm, 0.19f, 0.85f, {0.0f, -0.36f, 0.0f}, shirt);
        SceneObject& lowerArm = b.node(s + "LowerArm", upperArm, {0.0f, -0.78f, 0.0f});
        b.capsule(lowerArm, 0.15f, 0.75f, {0.0f, -0.33f, 0.0f}, skin);
        SceneObject& hand = b.node(s + "Hand", lowerArm, {0.0f, -0.7f, 0.0f});
        b.sphere(hand, 0.25f, {0.0f, -0.12f, 0.0f}, skin);
        // The foam hangs along -y, the direction in which the arm extends, so it points upwards
        // once the arm is raised.
        if (look.foamFinger && !left) {
            const auto foam = solid({1.0f, 0.85f, 0.1f}, name + "Foam");
            b.part(hand, "Foamhand", MeshShape::Box, {0.55f, 0.5f, 0.32f}, {0.0f, -0.22f, 0.0f}, foam);
            b.part(hand, "Foamfinger", MeshShape::Box, {0.2f, 0.75f, 0.2f}, {0.0f, -0.78f, 0.0f}, foam);
        }

        SceneObject& upperLeg = b.node(s + "UpperLeg", hips, {side * 0.28f * look.belly, -0.25f, 0.0f});
        b.capsule(upperLeg, 0.22f, 0.95f, {0.0f, -0.42f, 0.0f}, pants);
        SceneObject& lowerLeg = b.node(s + "LowerLeg", upperLeg, {0.0f, -0.9f, 0.0f});
        // Skin below the knee makes the bald kind appear to wear shorts.
        b.capsule(lowerLeg, 0.18f, 0.85f, {0.0f, -0.4f, 0.0f}, look.style == Hair::Bald ? skin : pants);
        SceneObject& foot = b.node(s + "Foot", lowerLeg, {0.0f, -0.8f, 0.0f});
        b.box(foot, {0.4f, 0.26f, 0.72f}, {0.0f, -0.07f, 0.14f}, shoes);
    }

    // Background figures: drawn coarser and without shadows when the drawing quality is reduced.
    std::vector<MeshDrawer*> renderers;
    // This has to follow the last mesh: a part added after the search would miss the background
    // flag.
    root.findAllInChildren(renderers);
    for (MeshDrawer* r : renderers) r->background = true;

    auto& animator = root.attach<Animator>(crowdController());
    // Background characters: their sway reads the same written every third frame.
    animator.setPoseEvery(3);
    animator.setCosmetic(true);
    // The seat decides where a spectator stands, so a jump in a clip must not carry the root away
    // from it.
    animator.setClipMovesRoot(false);
    auto& member = root.attach<Changecharanimations>();
    member.Playeranim = &animator;
    // A 0 is passed on as it is; the random choice is left to the script when a copy starts.
    root.attach<poses>().pose = look.pose;
    return root;
}

// Stores builders only; no figure is made here. The kind is captured by value because the loop
// variable is gone when a builder runs. Raising kSpectatorKinds without a new case in lookOf
// registers another default look.
void registerSpectatorTemplates(Engine& engine) {
    for (int kind = 1; kind <= kSpectatorKinds; ++kind)
        engine.templates().add("Character" + std::to_string(kind),
                               [kind](Engine& e) -> SceneObject& { return buildSpectator(e, kind); });
}

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

// Position on the ring at `radius` and `angle` degrees (0 along +z, 90 along +x).
glm::vec3 onRing(const StandsLayout& l, float radius, float angle, float y) {
    // Sine goes with x and cosine with z, which puts 0 degrees on +z. The height is taken as
    // given, and the centre's own y plays no part.
    return {l.centre.x + radius * std::sin(angle * kDegrees), y,
            l.centre.z + radius * std::cos(angle * kDegrees)};
}

struct Seat {
    glm::vec3 position;
    float angle;
    float stepDegrees;  // between this seat and the next in its row
    int row;
};

// Lists seats row by row from the front, section by section within a row. With the default layout,
// row 0 has radius 16.2 and its 110 degree section is about 31.1 long; divided by 2.1 that gives
// 14 seats, 7.86 degrees apart.
std::vector<Seat> seats(const StandsLayout& l) {
    std::vector<Seat> out;
    // The lower limit keeps a zero or negative spacing from reaching the division below.
    const float spacing = std::max(0.5f, l.seatSpacing);
    for (int row = 0; row < l.rows; ++row) {
        const float radius = l.innerRadius + (row + 0.5f) * l.rowDepth;
        // A seat lies on top of its step, so even row 0 is one rise above the floor.
        const float y = l.floorY + (row + 1) * l.rowRise;
        for (const glm::vec2& section : l.sections) {
            const float span = section.y - section.x;
            // Empty and reversed sections give no seats. One that crosses 0 must be written with
            // growing angles, such as 350 to 370, not 350 to 10.
            if (span <= 0.0f) continue;
            // Rounding down means spectators stand at least the requested spacing apart along the
            // arc, except that a very short section still gets one seat.
            const int n = std::max(1, static_cast<int>(radius * span * kDegrees / spacing));
            const float step = span / static_cast<float>(n);
            for (int k = 0; k < n; ++k) {
                // The half step centres each seat in its share of the arc, so the shares together
                // fill the section exactly.
                const float angle = section.x + (k + 0.5f) * step;
                out.push_back({onRing(l, radius, angle, y), angle, step, row});
            }
        }
    }
    return out;
}

}  // namespace

std::vector<glm::vec3> seatPositions(const StandsLayout& layout) {
    std::vector<glm::vec3> out;
    for (const Seat& s : seats(layout)) out.push_back(s.position);
    return out;
}

Audiencecontroller& buildStands(Engine& engine, const StandsLayout& layout, SceneObject** standsOut) {
    const MaterialPtr step =
        layout.stepMaterial ? layout.stepMaterial : solid({0.78f, 0.76f, 0.72f}, "Standstep", 0.0f);
    const MaterialPtr edge =
        layout.edgeMaterial ? layout.edgeMaterial : solid({0.55f, 0.52f, 0.5f}, "Standedge", 0.0f);
    SceneObject& stands = engine.createObject("Stands");
    // Handed over before any block exists; the pointer stays the caller's way to the object while
    // the loop below fills it.
    if (standsOut) *standsOut = &stands;
    auto& controllerObject = engine.createObject("Audience");
    controllerObject.transform().setPosition({layout.centre.x, layout.floorY, layout.centre.z});
    auto& controller = controllerObject.attach<Audiencecontroller>();

    for (const Seat& s : seats(layout)) {
        // One block of step under every seat, as high as its row, turned to face the ring.
        const float height = (s.row + 1) * layout.rowRise;
        SceneObject& block = engine.createObject("Standblock", &stands);
        // Repeats the row radius from seats(); the two formulas must change together or the blocks
        // drift away from their seats.
        const float radius = layout.innerRadius + (s.row + 0.5f) * layout.rowDepth;
        // Centred at half its height, the block reaches from the floor to the seat: in row 2 it is
        // 5.4 high, and its top is at the seat's own y.
        block.transform().setPosition(onRing(layout, radius, s.angle, layout.floorY + height * 0.5f));
        block.transform().setRotation(math::fromEuler({0.0f, s.angle + 180.0f, 0.0f}));
        // The straight width across the block's share of the arc at mid-row: 2 * 16.2 * sin(3.93
        // degrees) is about 2.22 for the default front row. The extra 0.08 makes neighbours
        // overlap there and hides the seams.
        const float arcWidth = 2.0f * radius * std::sin(0.5f * s.stepDegrees * kDegrees);
        // The whole block takes one material, alternating by row: even rows use the step, odd rows
        // the edge.
        auto& r = block.attach<MeshDrawer>(MeshShape::Box, s.row % 2 ? edge : step);
        r.size = {arcWidth + 0.08f, height, layout.rowDepth};

        SceneObject& seat = engine.createObject("Seat", &stands);
        seat.transform().setPosition(s.position);
        // Markers are added in the order of seats(), so index k here matches index k of
        // seatPositions. They carry a position but no rotation.
        controller.Charactersinstantionpositions.emplace_back(seat);
    }
    return controller;
}

}  // namespace kd::content
