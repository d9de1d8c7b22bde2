// Theme3: a beach ring. Warm sand, the sea on one side with lines of foam, palms, umbrellas and
// towels around the stands, a lifeguard tower.
#include <cmath>

#include "content/arena/ArenaDecor.h"
#include "content/arena/ArenaKit.h"
#include "engine/core/Engine.h"
#include "game/progression/Levelmanager.h"
#include "game/utilities/Rotatescript.h"

namespace kd::content {

namespace {

// Builds the beach arena from ArenaKit's shapes. buildBeach first sets the key light, the floor
// and the ring, then plants fixed palms and a "Surroundings" node carrying the sea, umbrellas,
// tower and islands, and last adds the decoration groups that looks switch on, and the stands. The
// struct's palm and umbrella helpers share one kit, one set of palm materials and one seeded
// generator, so the order of their calls decides where later random pieces land. Names passed to
// part() are the handles by which a look restyles those renderers.
struct Beach {
    ArenaKit& k;
    Scatter rng{33u};
    MaterialPtr trunk = mat(0x8B6A45, 0.4f);
    MaterialPtr leaves[2] = {mat(0x2E9E4F, 0.5f), mat(0x3DB85E, 0.5f)};
    MaterialPtr coconut = mat(0x5C3B22, 0.3f);

    // Stacks five limbs, each starting where the last one ended, so `p` finishes at the crown and
    // everything after the loop hangs from it. The sideways step grows with i, which bends the
    // trunk: lean 1.0 ends 2.2 across and 8.0 up, before the root's scale.
    void palm(SceneObject* parent, glm::vec3 at, float scale, float lean) {
        SceneObject& root = k.node(parent, "Palm", at);
        root.transform().setScaleInParent(glm::vec3(scale));
        root.transform().setAnglesInParent({0, rng.range(0.0f, 360.0f), 0});
        glm::vec3 p(0.0f);
        for (int i = 0; i < 5; ++i) {
            const glm::vec3 q = p + glm::vec3(lean * (0.2f + 0.12f * float(i)), 1.6f, 0.0f);
            k.parts().part("Palmtrunks", k.limb(&root, "Trunk", p, q, 0.34f - 0.03f * float(i), trunk));
            p = q;
        }
        for (int i = 0; i < 7; ++i) {
            // Each frond gets its own pivot at the crown. The leaf sits 2.1 out along the pivot's
            // z, so turning the pivot fans the seven leaves around the trunk.
            SceneObject& pivot = k.node(&root, "Frond", p);
            pivot.transform().setAnglesInParent({0, 360.0f / 7.0f * float(i), 0});
            SceneObject& leaf = k.sphere(&pivot, "Leaf", {0, -0.4f, 2.1f}, 1.0f, leaves[i % 2]);
            leaf.transform().setScaleInParent({0.55f, 0.12f, 2.3f});
            leaf.transform().setAnglesInParent({18, 0, 0});
            k.parts().part("Palmleaves", leaf);
        }
        // 2.1 radians is close to a third of a turn, which spreads the three coconuts evenly just
        // under the crown.
        for (int i = 0; i < 3; ++i)
            k.sphere(&root, "Coconut",
                     p + glm::vec3(0.35f * std::sin(2.1f * i), -0.45f, 0.35f * std::cos(2.1f * i)), 0.28f,
                     coconut);
    }

    // The pole spans heights 0 to 4.0 and the canopy 3.4 to 4.5, so the pole's tip stays hidden
    // inside the cone. The towel's underside is 0.005 above the root, which keeps it off the
    // sand's plane.
    void umbrella(SceneObject* parent, glm::vec3 at, const MaterialPtr& canopy, const MaterialPtr& towel) {
        SceneObject& root = k.node(parent, "Umbrella", at);
        root.transform().setAnglesInParent({0, rng.range(0.0f, 360.0f), 0});
        k.cylinder(&root, "Pole", {0, 2.0f, 0}, 0.08f, 4.0f, mat(0xF2F2F2));
        SceneObject& top = k.cone(&root, "Canopy", {0, 3.4f, 0}, 2.6f, 1.1f, canopy, 8);
        top.transform().setAnglesInParent({6, 0, 0});
        k.parts().part("Umbrellas", top);
        k.parts().part("Towels", k.box(&root, "Towel", {1.6f, 0.03f, 0.4f}, {1.4f, 0.05f, 2.8f}, towel));
    }
};

}  // namespace

void buildBeach(ArenaKit& k) {
    // Only the kit is passed; the generator and materials come from the member initialisers. The
    // struct holds the kit by reference, so it must not outlive this call.
    Beach b{k};
    k.lights({55, 80, 0}, {1.0f, 0.95f, 0.84f});

    auto sand = mat(0xEED9A4, 0.0f);
    sand->pattern = MaterialPattern::Checker;
    sand->patternColor = rgb(0xE6CF96, 0.5f);
    sand->patternScale = 6.0f;
    auto inner = mat(0x22A7C9, 0.0f);
    inner->pattern = MaterialPattern::Rings;
    inner->patternColor = rgb(0x1C96B8, 0.7f);
    inner->patternScale = 1.6f;
    // The seven materials share one type, so a swapped pair still compiles. Their order is ground,
    // ring, ring edge, mat, line, centre, emblem.
    k.floorAndRing(sand, mat(0xC9A46B, 0.2f), mat(0xF07A3A, 0.2f), mat(0xF07A3A, 0.0f), mat(0xFFFFFF, 0.0f),
                   inner, mat(0xFFD23F, 0.0f));

    // Near the stands: palms, umbrellas with towels.
    // On the open sides between the stands: among the crowd their fronds would hide spectators.
    b.palm(nullptr, {-20.5f, kArenaFloorY, 2.5f}, 1.2f, 1.0f);
    b.palm(nullptr, {20.5f, kArenaFloorY, 2.5f}, 1.1f, -0.8f);
    b.palm(nullptr, {-20.5f, kArenaFloorY, -2.5f}, 1.3f, 0.7f);
    b.palm(nullptr, {20.5f, kArenaFloorY, -2.5f}, 1.2f, -1.0f);
    const int canopies[] = {0xE8453C, 0x2F7FE0, 0xFFD23F, 0xF2559A, 0x3BA55C};
    const int towels[] = {0x7B4FD6, 0xFF8A1F, 0x14A39A, 0xE8453C, 0x2F7FE0};

    SceneObject& around = k.node(nullptr, "Surroundings", {0, 0, 0});
    around.attach<Levelmanager>();
    // The sea along one side, and its foam.
    SceneObject& sea = k.node(&around, "Sea", {0, kArenaFloorY + 0.06f, 230});
    auto& water = sea.attach<MeshDrawer>(MeshShape::Plane, mat(0x1F9AD1, 0.0f));
    water.size = {900, 1, 400};
    water.castsShadow = false;
    k.parts().part("Sea", water);
    // Four strips at z = 33, 39, 45 and 51 thin from 0.7 to 0.34 going out. Their undersides are
    // 0.075 above the floor, just clear of the water at 0.06.
    for (int i = 0; i < 4; ++i) {
        SceneObject& foam = k.box(&around, "Foam", {0, kArenaFloorY + 0.1f, 33.0f + 6.0f * float(i)},
                                  {900, 0.05f, 0.7f - 0.12f * float(i)}, mat(0xFFFFFF, 0.0f));
        foam.findComponent<MeshDrawer>()->castsShadow = false;
        k.parts().part("Foam", foam);
    }
    // Twelve even steps of about 0.52 radians, each shifted by up to 0.2, so two neighbours can
    // come close but never swap places.
    for (int i = 0; i < 12; ++i) {
        const float a = 6.2831853f * float(i) / 12.0f + b.rng.range(-0.2f, 0.2f);
        const float r = b.rng.range(27.0f, 42.0f);
        const glm::vec3 at{r * std::sin(a), kArenaFloorY, r * std::cos(a)};
        // The test uses positions local to "Surroundings", which the sea shares, so it holds
        // however that node is turned. A skipped spot has already used two draws, and the next one
        // carries on from there.
        if (at.z > 28.0f) continue;  // not in the sea
        if (i % 2)
            b.palm(&around, at, b.rng.range(1.1f, 1.6f), b.rng.range(-1.2f, 1.2f));
        else
            b.umbrella(&around, at, mat(canopies[i % 5], 0.4f), mat(towels[(i + 2) % 5], 0.0f));
    }
    // The colours are indexed by i directly, so the count must not exceed the five entries in each
    // array.
    for (int i = 0; i < 5; ++i)
        b.umbrella(&around, {-30.0f + 15.0f * float(i), kArenaFloorY, 26.0f - 2.0f * float(i % 2)},
                   mat(canopies[i], 0.4f), mat(towels[i], 0.0f));
    // The lifeguard tower.
    SceneObject& tower = k.node(&around, "Lifeguard", {34, kArenaFloorY, 12});
    tower.transform().setAnglesInParent({0, -60, 0});
    auto white = mat(0xF4F1EA, 0.3f);
    for (float x : {-1.4f, 1.4f})
        for (float z : {-1.4f, 1.4f}) k.box(&tower, "Stilt", {x, 2.5f, z}, {0.3f, 5.0f, 0.3f}, white);
    // The cabin spans heights 5.0 to 7.6: it rests on the 5.0 tall stilts, and the roof starts at
    // its top.
    k.parts().part("Tower", k.box(&tower, "Cabin", {0, 6.3f, 0}, {3.6f, 2.6f, 3.6f}, mat(0xE8453C, 0.3f)));
    k.custom(&tower, "Roof", {0, 7.6f, 0}, roofMesh(3.6f, 3.6f, 1.2f, 0.5f), white);
    k.box(&tower, "Ramp", {0, 2.6f, 3.2f}, {1.2f, 0.2f, 5.6f}, white)
        .transform()
        .setAnglesInParent({-40, 0, 0});
    // Far islands.
    for (int i = 0; i < 3; ++i) {
        SceneObject& isle =
            k.sphere(&around, "Island", {-120.0f + 120.0f * float(i), -14.0f, 260.0f + 30.0f * float(i % 2)},
                     34.0f, mat(0x4E8F5A, 0.2f));
        isle.transform().setScaleInParent({2.0f, 0.8f, 1.0f});
        isle.findComponent<MeshDrawer>()->castsShadow = false;
    }

    // Looks: beach balls and surfboards by day; the low sun; the moon on the water; tiki torches.
    SceneObject& day = k.group("Sunbathers");
    const int boards[] = {0xFFD23F, 0xF2559A, 0x14A39A, 0xFF8A1F};
    for (int i = 0; i < 4; ++i) {
        SceneObject& board =
            k.node(&day, "Surfboard",
                   {-22.0f + 14.0f * float(i), kArenaFloorY + 1.6f, -24.0f + float(i % 2) * 3.0f});
        board.transform().setAnglesInParent({-8, 30.0f * float(i), 0});
        auto& s = board.attach<MeshDrawer>(MeshShape::Capsule, mat(boards[i], 0.5f));
        s.radius = 0.55f;
        s.height = 3.6f;
        // Squeezing z to a quarter turns the round capsule into a board: 1.1 across but only about
        // 0.28 thick.
        board.transform().setScaleInParent({1.0f, 1.0f, 0.25f});
    }
    for (int i = 0; i < 3; ++i) {
        SceneObject& ball =
            k.sphere(&day, "Beachball", {-8.0f + 9.0f * float(i), kArenaFloorY + 0.6f, 22.0f + float(i)},
                     0.6f, mat(i % 2 ? 0xFFFFFF : 0xE8453C, 0.6f));
        ball.attach<Rotatescript>().Yvalue = 0.6f;
    }
    SceneObject& sunset = k.group("Sunsetglow");
    ArenaSky::eveningLight(k, sunset, {1.0f, 0.5f, 0.3f}, 0.7f);
    SceneObject& night = k.group("Nightsky");
    // The shared generator is passed on by reference, so an extra draw anywhere above would move
    // the stars too.
    ArenaSky::moonAndStars(k, night, b.rng, {30, 55, 180}, 60);
    auto glint = mat(0xFFF6D8, 0.0f);
    glint->unlit = true;
    // The unit disc is stretched into a strip 8 wide and 80 long, from z = 70 to 150, and lies
    // 0.06 above the water so the sea doesn't cover it.
    k.disc(&night, "Moonpath", {20, kArenaFloorY + 0.12f, 110}, 1.0f, glint)
        .transform()
        .setScaleInParent({4.0f, 1.0f, 40.0f});
    SceneObject& torches = k.group("Torches");
    auto flame = glowing(0xFFB347, {1.0f, 0.55f, 0.15f});
    // Between the ring and the stands' front (15.5 out), clear of both.
    const glm::vec2 spots[] = {{-8, 11.5f}, {8, 11.5f}, {-13, -8}, {13, -8}, {-8, -11.5f}, {8, -11.5f}};
    for (glm::vec2 s : spots) {
        k.cylinder(&torches, "Torch", {s.x, kArenaFloorY + 1.4f, s.y}, 0.12f, 2.8f, mat(0x6B4A2E));
        k.sphere(&torches, "Flame", {s.x, kArenaFloorY + 3.0f, s.y}, 0.35f, flame)
            .transform()
            .setScaleInParent({1, 1.6f, 1});
        k.pointLight(&torches, {s.x, kArenaFloorY + 3.4f, s.y}, {1.0f, 0.6f, 0.25f}, 1.4f, 10.0f);
    }

    k.stands(mat(0xD9C9A3, 0.0f), mat(0xA88C5C, 0.0f));
}

}  // namespace kd::content
