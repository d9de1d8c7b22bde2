// Theme1: a dojo courtyard. Stone tiles, a red mat, cherry trees and stone lanterns around the
// stands, the red gate and the dojo behind them, green hills far off.
#include <cmath>

#include "content/arena/ArenaDecor.h"
#include "content/arena/ArenaKit.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "game/progression/Levelmanager.h"

namespace kd::content {

namespace {

// Builds the dojo courtyard from ArenaKit's shapes. The struct holds the materials, the seeded
// generator and one helper for each kind of scenery, and buildCourtyard places their results.
// Trees and lanterns without a parent keep their places by the stands, while the gate, dojos,
// flags, outer trees and hills hang under "Surroundings" and turn with it. The lantern and dojo
// helpers return their root objects, because the evening lights and glowing windows are added to
// them later, so those objects must be built before the looks' groups.
struct Courtyard {
    ArenaKit& k;
    Scatter rng{7u};
    MaterialPtr bark = mat(0x6B4331, 0.4f);
    MaterialPtr blossom[3] = {mat(0xF7B6C8), mat(0xF39AB3), mat(0xFBCFDB)};
    MaterialPtr stone = mat(0xA7A39B, 0.3f);
    MaterialPtr lanternGlow = glowing(0xFFD27A, {0.5f, 0.35f, 0.12f});
    MaterialPtr gateRed = mat(0xD0392B);
    MaterialPtr black = mat(0x2A2426);

    // Both branches start inside the trunk, below its top at 3.2, so no gap shows at the joints.
    // The blossom puffs are placed around the branch ends and hide them. All three limbs register
    // as "Bark", so a look restyles them together.
    void cherryTree(SceneObject* parent, glm::vec3 pos, float scale) {
        SceneObject& root = k.node(parent, "CherryTree", pos);
        root.transform().setScaleInParent(glm::vec3(scale));
        k.parts().part("Bark", k.limb(&root, "Trunk", {0, 0, 0}, {0.3f, 3.2f, 0.1f}, 0.35f, bark));
        k.parts().part("Bark", k.limb(&root, "Branch", {0.3f, 2.6f, 0.1f}, {1.4f, 3.8f, 0.3f}, 0.18f, bark));
        k.parts().part("Bark",
                       k.limb(&root, "Branch", {0.25f, 2.9f, 0.1f}, {-1.1f, 4.0f, -0.2f}, 0.16f, bark));
        const glm::vec3 puffs[] = {{0.3f, 4.6f, 0},     {1.5f, 4.2f, 0.3f},  {-1.2f, 4.3f, -0.2f},
                                   {0.4f, 5.3f, -0.4f}, {-0.4f, 4.9f, 0.8f}, {1.0f, 5.0f, -0.7f}};
        for (const auto& p : puffs) {
            // next() can return exactly 1, and the factor 2.99 keeps the index within 0 to 2 even
            // then: 1.0 gives 2, and 0.5 gives 1.
            SceneObject& puff =
                k.sphere(&root, "Blossom", p, 1.0f + rng.next() * 0.35f, blossom[int(rng.next() * 2.99f)]);
            puff.transform().setScaleInParent({1.0f, 0.8f, 1.0f});
            k.parts().part("Blossom", puff);
        }
    }

    // The pieces overlap slightly so no seam shows: base up to 0.6, post from 0.5 to 2.1, light
    // from 2.05 to 2.65, with the cap resting on the light. The root is returned so the evening
    // look can put a point light inside.
    SceneObject& lantern(SceneObject* parent, glm::vec3 pos) {
        SceneObject& root = k.node(parent, "Lantern", pos);
        k.box(&root, "Base", {0, 0.3f, 0}, {0.9f, 0.6f, 0.9f}, stone);
        k.cylinder(&root, "Post", {0, 1.3f, 0}, 0.2f, 1.6f, stone);
        k.parts().part("Lanternlight", k.box(&root, "Light", {0, 2.35f, 0}, {0.7f, 0.6f, 0.7f}, lanternGlow));
        k.custom(&root, "Cap", {0, 2.65f, 0}, roofMesh(0.7f, 0.7f, 0.45f, 0.25f), stone);
        return root;
    }

    void flag(SceneObject* parent, glm::vec3 pos, int colour) {
        SceneObject& root = k.node(parent, "Flag", pos);
        k.cylinder(&root, "Pole", {0, 3.0f, 0}, 0.08f, 6.0f, mat(0xE8E4DA));
        auto cloth = mat(colour);
        cloth->doubleSided = true;
        // The cloth's inner edge is 0.05 from the pole's axis, inside its 0.08 radius, so the two
        // stay joined.
        k.box(&root, "Cloth", {0.9f, 5.2f, 0}, {1.7f, 1.2f, 0.05f}, cloth)
            .transform()
            .setAnglesInParent({0, 0, -4});
    }

    void gate(SceneObject* parent, glm::vec3 pos, float yaw) {
        SceneObject& root = k.node(parent, "Gate", pos);
        root.transform().setAnglesInParent({0, yaw, 0});
        // Steps of two give just -1 and 1, one pillar on each side. The beam above is 8.4 wide and
        // so reaches past both pillars, whose outer faces are 3.82 from the middle.
        for (int side = -1; side <= 1; side += 2) {
            k.parts().part("Gatepaint",
                           k.cylinder(&root, "Pillar", {3.4f * side, 4.0f, 0}, 0.42f, 8.0f, gateRed));
            k.cylinder(&root, "Foot", {3.4f * side, 0.4f, 0}, 0.55f, 0.8f, black);
        }
        k.parts().part("Gatepaint", k.box(&root, "Beam", {0, 6.7f, 0}, {8.4f, 0.55f, 0.6f}, gateRed));
        k.box(&root, "Top", {0, 7.9f, 0}, {10.2f, 0.55f, 0.9f}, black);
        k.parts().part("Gatepaint", k.box(&root, "TopRed", {0, 7.5f, 0}, {9.6f, 0.45f, 0.75f}, gateRed));
        k.box(&root, "Plaque", {0, 7.1f, 0.32f}, {1.0f, 1.0f, 0.15f}, black);
    }

    // The front is the local -z side, where the wall face lies at -4.5. The walls stand on the
    // platform from 1.0 to 6.0 and the roof starts at 6.0, so changing one height means moving the
    // pieces above it.
    SceneObject& dojo(SceneObject* parent, glm::vec3 pos, float yaw) {
        SceneObject& root = k.node(parent, "Dojo", pos);
        root.transform().setAnglesInParent({0, yaw, 0});
        auto wall = mat(0xF3E9D6, 0.3f), beam = mat(0x5E3B2A, 0.3f), roof = mat(0x3B4A5E, 0.5f);
        k.box(&root, "Platform", {0, 0.5f, 0}, {26, 1.0f, 12}, mat(0x8C857A, 0.2f));
        k.parts().part("Dojowalls", k.box(&root, "Walls", {0, 3.5f, 0}, {22, 5.0f, 9}, wall));
        // Eleven posts, 2.15 apart, reach 10.75 to either side and stay within the 22 wide wall.
        // The glowing windows added in buildCourtyard use the same spacing, so change both
        // together.
        for (int i = -5; i <= 5; ++i)
            k.box(&root, "Post", {float(i) * 2.15f, 3.5f, -4.55f}, {0.35f, 5.0f, 0.3f}, beam);
        k.box(&root, "Lintel", {0, 5.9f, -4.6f}, {22.4f, 0.5f, 0.4f}, beam);
        k.box(&root, "Door", {0, 3.0f, -4.52f}, {4.0f, 4.0f, 0.1f}, mat(0x6D4432, 0.3f));
        k.parts().part("Roofs", k.custom(&root, "Roof", {0, 6.0f, 0}, roofMesh(22, 9, 4.5f, 2.2f), roof));
        // The main roof peaks at 10.5, so a cap starting at 10.2 sinks 0.3 into it and leaves no
        // gap.
        k.parts().part("Roofs",
                       k.custom(&root, "RoofCap", {0, 10.2f, 0}, roofMesh(6, 1.2f, 1.2f, 0.6f), roof));
        return root;
    }

    void hills(SceneObject* parent) {
        auto far1 = mat(0x7FA7A0, 0.2f), far2 = mat(0x93B7A8, 0.2f);
        // Each entry is x, an unread zero, z and the radius in w.
        const glm::vec4 h[] = {{-70, 0, 120, 45}, {10, 0, 135, 60},   {85, 0, 115, 50},  {-130, 0, 60, 55},
                               {140, 0, 40, 50},  {-90, 0, -110, 55}, {60, 0, -130, 60}, {150, 0, -60, 45}};
        for (int i = 0; i < 8; ++i) {
            // The centre is sunk by 0.55 of the radius so only a low cap shows: radius 60 puts it
            // at -33 and the hilltop at 27.
            SceneObject& o =
                k.sphere(parent, "Hill", {h[i].x, -h[i].w * 0.55f, h[i].z}, h[i].w, i % 2 ? far1 : far2);
            o.transform().setScaleInParent({1.4f, 1.0f, 1.0f});
            o.findComponent<MeshDrawer>()->castsShadow = false;
            k.parts().part("Hills", o);
        }
    }
};

}  // namespace

void buildCourtyard(ArenaKit& k) {
    Courtyard c{k};
    k.lights({48, 70, 0}, {1.0f, 0.93f, 0.80f});

    auto tiles = mat(0xCDBE9F, 0.0f);
    tiles->pattern = MaterialPattern::Checker;
    tiles->patternColor = rgb(0xB9A886, 0.7f);
    tiles->patternScale = 3.0f;
    auto inner = mat(0x3E86D6, 0.0f);
    inner->pattern = MaterialPattern::Rings;
    inner->patternColor = rgb(0x3377C6, 0.7f);
    inner->patternScale = 1.4f;
    // The patterned materials go in as the first argument, the ground, and the sixth, the mat's
    // centre. All seven share one type, so the compiler won't notice a wrong order.
    k.floorAndRing(tiles, mat(0x9C8F7E, 0.2f), mat(0x6E5F50, 0.2f), mat(0xD8453A, 0.0f), mat(0xF5F1E6, 0.0f),
                   inner, mat(0xF6C744, 0.0f));

    // Trees and lanterns at fixed places, the flags on either side of the gate. The trees stand on
    // the open sides between the stands, clear of the crowd: among the back rows their blossom
    // would hide spectators, and just behind the stands it would meet the turning gate.
    c.cherryTree(nullptr, {-19.7f, kArenaFloorY, 3.5f}, 1.3f);
    c.cherryTree(nullptr, {19.7f, kArenaFloorY, 3.5f}, 1.2f);
    c.cherryTree(nullptr, {-19.7f, kArenaFloorY, -3.5f}, 1.3f);
    c.cherryTree(nullptr, {19.7f, kArenaFloorY, -3.5f}, 1.4f);
    // The two before the stands stand between the ring and the stands' front (15.5 out), clear of both.
    SceneObject* lanterns[] = {
        &c.lantern(nullptr, {-6.5f, kArenaFloorY, 12}), &c.lantern(nullptr, {6.5f, kArenaFloorY, 12}),
        &c.lantern(nullptr, {-14, kArenaFloorY, -4}), &c.lantern(nullptr, {14, kArenaFloorY, -4})};

    // Beyond the stands, the surroundings turn at random each time the arena starts.
    SceneObject& around = k.node(nullptr, "Surroundings", {0, 0, 0});
    // The component sits on the parent node, so whatever is parented to it keeps its arrangement
    // and turns as one piece.
    around.attach<Levelmanager>();
    c.gate(&around, {0, kArenaFloorY, 30}, 0);
    SceneObject* dojos[] = {&c.dojo(&around, {0, kArenaFloorY, 44}, 0),
                            &c.dojo(&around, {-46, kArenaFloorY, -8}, 90)};
    c.flag(&around, {-11, kArenaFloorY, 27}, 0xD8453A);
    c.flag(&around, {11, kArenaFloorY, 27}, 0x2F6FB3);
    // Each row is x, z and scale; the height comes from the floor constant when the tree is
    // placed.
    const float ring[][3] = {{-26, 26, 1.5f},  {28, 22, 1.4f},  {-34, -6, 1.6f}, {35, 4, 1.5f},
                             {-24, -30, 1.4f}, {26, -28, 1.6f}, {0, -40, 1.7f},  {44, -24, 1.5f}};
    for (const auto& t : ring) c.cherryTree(&around, {t[0], kArenaFloorY, t[1]}, t[2]);
    c.hills(&around);

    // Looks: petals on the ground by day; the lanterns lit from the evening; moon and stars at night;
    // the dojo's paper windows glowing.
    SceneObject& petals = k.group("Petals");
    // Petals start at radius 12, just outside the ring's 11, and lie 0.02 above the floor so they
    // don't share its plane. They reuse the trees' three blossom materials in turn, 20 petals
    // each.
    for (int i = 0; i < 60; ++i) {
        const float a = c.rng.range(0.0f, 6.2831853f);
        const float r = c.rng.range(12.0f, 30.0f);
        k.disc(&petals, "Petal", {r * std::sin(a), kArenaFloorY + 0.02f, r * std::cos(a)},
               c.rng.range(0.15f, 0.3f), c.blossom[i % 3]);
    }
    SceneObject& evening = k.group("Eveninglights");
    // The light goes 2.4 above the lantern's foot, inside its light box. It belongs to the group,
    // not to the lantern, which works because these lanterns stay put; one under "Surroundings"
    // would turn away from its light.
    for (SceneObject* l : lanterns)
        k.pointLight(&evening, l->transform().position() + glm::vec3(0, 2.4f, 0), {1.0f, 0.72f, 0.35f}, 1.6f,
                     9.0f);
    SceneObject& night = k.group("Nightsky");
    ArenaSky::moonAndStars(k, night, c.rng, {-60, 70, 150}, 70);

    // The paper windows sit on the dojos, which turn with the surroundings.
    auto paper = glowing(0xFFE2A0, {0.9f, 0.7f, 0.35f});
    // Each dojo gets its own group under the same name, parented to that dojo, so one look lights
    // both sets of windows and they follow the building.
    for (SceneObject* d : dojos) {
        SceneObject& windows = k.group("Windowglow", d);
        // The 1.07 offset centres each window between two posts: i = 2 gives 5.37, between the
        // posts at 4.30 and 6.45. The 1.4 width fits the 1.8 gap, and the pane sits 0.05 in front
        // of the wall.
        for (int i = -4; i <= 4; i += 2)
            k.box(&windows, "Window", {float(i) * 2.15f + 1.07f, 4.0f, -4.58f}, {1.4f, 1.6f, 0.06f}, paper);
    }

    k.stands(mat(0xC9C2B4, 0.0f), mat(0x8C7F6E, 0.0f));
}

}  // namespace kd::content
