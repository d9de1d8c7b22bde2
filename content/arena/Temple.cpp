// Theme4: a snowy mountain temple. Snow on the ground, a wooden ring, a three-tier pagoda, pines,
// stone lanterns and prayer flags, and white-capped mountains all around.
#include <cmath>

#include "content/arena/ArenaDecor.h"
#include "content/arena/ArenaKit.h"
#include "engine/core/Engine.h"
#include "game/progression/Levelmanager.h"
#include "game/utilities/Rotatescript.h"

namespace kd::content {

namespace {

// Holds the kit, the random source and the materials that the building methods share. Temple t{k}
// is aggregate initialisation: k has to stay the first member, and the others take their defaults.
struct Temple {
    ArenaKit& k;
    // One generator feeds the outer pines, the mountains, the snowflakes and then the stars, in
    // that order. An added or removed draw shifts everything that is placed after it.
    Scatter rng{44u};
    MaterialPtr pine = mat(0x1F5C3F, 0.4f);
    MaterialPtr snow = mat(0xF4F8FC, 0.3f);
    MaterialPtr rock = mat(0x6F7682, 0.2f);
    MaterialPtr stone = mat(0x9A9890, 0.3f);
    MaterialPtr glow = glowing(0xFFD27A, {0.5f, 0.35f, 0.12f});

    void pineTree(SceneObject* parent, glm::vec3 at, float scale) {
        SceneObject& root = k.node(parent, "Pine", at);
        root.transform().setScaleInParent(glm::vec3(scale));
        k.cylinder(&root, "Trunk", {0, 0.6f, 0}, 0.3f, 1.2f, mat(0x5A3D2B, 0.3f));
        for (int i = 0; i < 3; ++i) {
            // Cones are placed by their base. The bases are at 1.0, 2.5 and 4.0 with radii 2.2,
            // 1.65 and 1.1; at 2.4 high, each cone reaches past the base of the next, so no gap
            // shows.
            const float y = 1.0f + 1.5f * float(i), r = 2.2f - 0.55f * float(i);
            k.parts().part("Pines", k.cone(&root, "Needles", {0, y, 0}, r, 2.4f, pine, 7));
            // At 1.5 up a cone 2.4 high has narrowed to 0.375 of its radius, so a cap of 0.38 just
            // encloses the tip. On the lowest cone that is 0.836 against 0.825.
            k.parts().part("Snowcaps", k.cone(&root, "Snowtip", {0, y + 1.5f, 0}, r * 0.38f, 0.92f, snow, 7));
        }
    }

    // Returns the root so that buildTemple can later put a point light at the lantern's position.
    // The parts stack upwards from the ground point given as at.
    SceneObject& lantern(SceneObject* parent, glm::vec3 at) {
        SceneObject& root = k.node(parent, "Lantern", at);
        k.box(&root, "Base", {0, 0.3f, 0}, {0.9f, 0.6f, 0.9f}, stone);
        k.cylinder(&root, "Post", {0, 1.3f, 0}, 0.2f, 1.6f, stone);
        // Fills 2.05 to 2.65 above the ground, between the top of the post and the cap. The point
        // light added at 2.4 falls inside it.
        k.parts().part("Lanternlight", k.box(&root, "Light", {0, 2.35f, 0}, {0.7f, 0.6f, 0.7f}, glow));
        k.custom(&root, "Cap", {0, 2.65f, 0}, roofMesh(0.7f, 0.7f, 0.45f, 0.25f), stone);
        k.custom(&root, "Snow", {0, 3.0f, 0}, roofMesh(0.4f, 0.4f, 0.2f, 0.15f), snow);
        return root;
    }

    void pagoda(SceneObject* parent, glm::vec3 at, float yaw) {
        SceneObject& root = k.node(parent, "Pagoda", at);
        root.transform().setAnglesInParent({0, yaw, 0});
        auto wall = mat(0xB8322A, 0.3f), roof = mat(0x2E3440, 0.4f);
        k.box(&root, "Steps", {0, 0.6f, 0}, {16, 1.2f, 16}, stone);
        // The running height of the building, starting on top of the steps. It goes 1.2, 5.2, 6.8,
        // 10.3, 11.9, 14.9, 16.5, and the spire stands on the last value.
        float y = 1.2f;
        for (int tier = 0; tier < 3; ++tier) {
            const float w = 10.0f - 2.4f * float(tier), h = 4.0f - 0.5f * float(tier);
            // The box is placed by its middle, hence the half height; y moves to the top of the
            // wall only afterwards, where the roof goes.
            k.parts().part("Pagodawalls", k.box(&root, "Tier", {0, y + h * 0.5f, 0}, {w, h, w}, wall));
            y += h;
            k.parts().part("Pagodaroofs",
                           k.custom(&root, "Roof", {0, y, 0}, roofMesh(w, w, 1.6f, 2.0f), roof));
            k.parts().part("Snowcaps", k.custom(&root, "Roofsnow", {0, y + 1.0f, 0},
                                                roofMesh(w * 0.6f, w * 0.6f, 0.7f, 1.2f), snow));
            // Matches the 1.6 passed to roofMesh for the roof, so change both together or the next
            // tier leaves its place on the roof.
            y += 1.6f;
        }
        k.cylinder(&root, "Spire", {0, y + 2.0f, 0}, 0.25f, 4.0f, mat(0xE0B040, 0.5f));
    }

    void mountain(SceneObject* parent, glm::vec3 at, float r, float h) {
        SceneObject& body = k.cone(parent, "Mountain", at, r, h, rock, 9);
        body.findComponent<MeshDrawer>()->castsShadow = false;
        k.parts().part("Rock", body);
        // The share of the height under snow. By similar triangles the cone's radius there is r *
        // cap, and the 1.02 keeps the snow just outside the rock. With r 60 and h 100 the cap
        // starts 62 up, is 38 high and has a radius of 23.3.
        const float cap = 0.38f;
        SceneObject& top =
            k.cone(parent, "Cap", at + glm::vec3(0, h * (1.0f - cap), 0), r * cap * 1.02f, h * cap, snow, 9);
        top.findComponent<MeshDrawer>()->castsShadow = false;
        k.parts().part("Snowcaps", top);
    }

    void flags(SceneObject* parent, glm::vec3 a, glm::vec3 b) {
        const int colours[] = {0x2F7FE0, 0xFFFFFF, 0xE8453C, 0x3BA55C, 0xFFD23F};
        k.cylinder(parent, "Pole", a + glm::vec3(0, 3.0f, 0), 0.1f, 6.0f, mat(0x5A3D2B));
        k.cylinder(parent, "Pole", b + glm::vec3(0, 3.0f, 0), 0.1f, 6.0f, mat(0x5A3D2B));
        // Starts at 1 and stops at 13 so that no flag hangs on a pole.
        for (int i = 1; i < 14; ++i) {
            const float t = float(i) / 14.0f;
            // The sine makes the string sag: 5.8 above the ground at the poles, down to 4.6 at the
            // middle flag, where t is 0.5.
            const glm::vec3 p = glm::mix(a, b, t) + glm::vec3(0, 5.8f - 1.2f * std::sin(t * 3.14159f), 0);
            SceneObject& f = k.box(parent, "Prayerflag", p, {0.6f, 0.7f, 0.04f}, mat(colours[i % 5], 0.3f));
            // atan2 gives the heading from a to b, and the extra 90 degrees lays the flag's width
            // along the string. For the row from x -12 to 12 at z 28 the heading is 90 and the yaw
            // 180.
            f.transform().setAnglesInParent({0, glm::degrees(std::atan2(b.x - a.x, b.z - a.z)) + 90.0f, 0});
            k.parts().part("Prayerflags", f);
        }
    }
};

}  // namespace

void buildTemple(ArenaKit& k) {
    Temple t{k};
    k.lights({38, 110, 0}, {1.0f, 0.96f, 0.90f});
    auto snowGround = mat(0xEEF3F8, 0.0f);
    snowGround->pattern = MaterialPattern::Checker;
    snowGround->patternColor = rgb(0xE2E9F1, 0.6f);
    snowGround->patternScale = 7.0f;
    auto inner = mat(0x2F5FA8, 0.0f);
    inner->pattern = MaterialPattern::Rings;
    inner->patternColor = rgb(0x2A559A, 0.7f);
    inner->patternScale = 1.4f;
    k.floorAndRing(snowGround, mat(0x8A6A4A, 0.2f), mat(0x5A4030, 0.2f), mat(0xF2F2F2, 0.0f),
                   mat(0xB8322A, 0.0f), inner, mat(0xFFD23F, 0.0f));

    // The pines on the open sides between the stands, clear of the crowd; the lanterns before the
    // stands between the ring and the stands' front (15.5 out).
    t.pineTree(nullptr, {-19.5f, kArenaFloorY, 5}, 1.4f);
    t.pineTree(nullptr, {19.5f, kArenaFloorY, 5}, 1.3f);
    t.pineTree(nullptr, {-19.5f, kArenaFloorY, -5}, 1.5f);
    t.pineTree(nullptr, {19.5f, kArenaFloorY, -5}, 1.4f);
    // These pointers are used again for the lantern fires, after many more objects have been made,
    // so the lanterns must stay alive and in place until then.
    SceneObject* lanterns[] = {
        &t.lantern(nullptr, {-6.5f, kArenaFloorY, 12}), &t.lantern(nullptr, {6.5f, kArenaFloorY, 12}),
        &t.lantern(nullptr, {-14, kArenaFloorY, -4}), &t.lantern(nullptr, {14, kArenaFloorY, -4})};

    SceneObject& around = k.node(nullptr, "Surroundings", {0, 0, 0});
    around.attach<Levelmanager>();
    t.pagoda(&around, {0, kArenaFloorY, 42}, 0);
    t.flags(&around, {-12, kArenaFloorY, 28}, {12, kArenaFloorY, 28});
    t.flags(&around, {-30, kArenaFloorY, -22}, {-20, kArenaFloorY, -34});
    for (int i = 0; i < 18; ++i) {
        // The pines are 20 degrees apart, and the shift of up to 0.15 radians is about 8.6
        // degrees, less than half a step, so neighbours cannot swap places or share an angle.
        const float a = 6.2831853f * float(i) / 18.0f + t.rng.range(-0.15f, 0.15f);
        const float r = t.rng.range(30.0f, 55.0f);
        t.pineTree(&around, {r * std::sin(a), kArenaFloorY, r * std::cos(a)}, t.rng.range(1.4f, 2.4f));
    }
    for (int i = 0; i < 11; ++i) {
        const float a = 6.2831853f * float(i) / 11.0f + t.rng.range(-0.2f, 0.2f);
        const float r = t.rng.range(170.0f, 240.0f);
        // The base lies at a fixed height of -12 rather than on kArenaFloorY.
        t.mountain(&around, {r * std::sin(a), -12.0f, r * std::cos(a)}, t.rng.range(55.0f, 85.0f),
                   t.rng.range(70.0f, 130.0f));
    }

    // Looks: falling snow in the morning; the pink glow of the mountains at dusk; moon and stars;
    // the lanterns' and braziers' fire.
    SceneObject& snowfall = k.group("Snowfall");
    auto flake = mat(0xFFFFFF, 0.0f);
    flake->unlit = true;
    for (int i = 0; i < 140; ++i) {
        // The radius is drawn evenly, which makes the snow denser towards the middle, while the
        // minimum of 6 leaves the centre itself free.
        const float a = t.rng.range(0.0f, 6.2831853f), r = t.rng.range(6.0f, 60.0f);
        k.sphere(&snowfall, "Flake", {r * std::sin(a), t.rng.range(1.0f, 24.0f), r * std::cos(a)},
                 t.rng.range(0.06f, 0.14f), flake)
            .findComponent<MeshDrawer>()
            ->castsShadow = false;
    }
    SceneObject& dusk = k.group("Alpenglow");
    ArenaSky::eveningLight(k, dusk, {1.0f, 0.55f, 0.6f}, 0.6f);
    SceneObject& night = k.group("Nightsky");
    ArenaSky::moonAndStars(k, night, t.rng, {-50, 90, 170}, 80);
    SceneObject& fires = k.group("Lanternfires");
    // The lights belong to the fires group and not to the lanterns, so they go with that look
    // while the lanterns stand in all of them.
    for (SceneObject* l : lanterns)
        k.pointLight(&fires, l->transform().position() + glm::vec3(0, 2.4f, 0), {1.0f, 0.7f, 0.35f}, 1.5f,
                     9.0f);
    auto flame = glowing(0xFF9F3A, {1.0f, 0.5f, 0.12f});
    for (float x : {-22.0f, 22.0f}) {
        k.cylinder(&fires, "Brazier", {x, kArenaFloorY + 0.8f, 22.0f}, 0.9f, 1.6f, mat(0x3A3A3A, 0.5f));
        SceneObject& f = k.sphere(&fires, "Fire", {x, kArenaFloorY + 2.0f, 22.0f}, 0.7f, flame);
        f.transform().setScaleInParent({1.0f, 1.5f, 1.0f});
        f.attach<Rotatescript>().Yvalue = 3.0f;
        k.pointLight(&fires, {x, kArenaFloorY + 3.0f, 22.0f}, {1.0f, 0.6f, 0.25f}, 1.6f, 14.0f);
    }

    k.stands(mat(0x8F8A80, 0.0f), mat(0x5F5A52, 0.0f));
}

}  // namespace kd::content
