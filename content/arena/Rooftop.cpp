// Theme2: a city rooftop. A tiled roof with a low parapet, two billboards and a water tower on it,
// and the towers of the city all around, rising from the street far below.
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "content/arena/ArenaDecor.h"
#include "content/arena/ArenaKit.h"
#include "engine/core/Engine.h"
#include "game/progression/Levelmanager.h"
#include "game/utilities/Rotatescript.h"

namespace kd::content {

namespace {

constexpr float kRoofHalf = 48.0f;
constexpr float kStreetY = -90.0f;

// A square steel member from a to b, `t` thick: the billboards' bracing.
void strut(ArenaKit& k, SceneObject& parent, glm::vec3 a, glm::vec3 b, float t, const MaterialPtr& m) {
    SceneObject& s = k.box(&parent, "Strut", (a + b) * 0.5f, {t, glm::length(b - a), t}, m);
    s.transform().setRotationInParent(glm::rotation(glm::vec3(0, 1, 0), glm::normalize(b - a)));
    // Thin and far from the fight: their shadows would be lines no one sees.
    s.findComponent<MeshDrawer>()->castsShadow = false;
}

// A billboard facing along its local -z, the printed face on a steel frame with a walkway under it.
// Its back (+z, what the ring sees of both) is the frame's bracing: posts, rails and zigzag braces,
// and two rakers down to the roof behind.
void billboard(ArenaKit& k, SceneObject* parent, glm::vec3 at, float yaw, const MaterialPtr& face,
               const std::string& part) {
    SceneObject& root = k.node(parent, "Billboard", at);
    root.transform().setAnglesInParent({0, yaw, 0});
    auto steel = mat(0x4A4F5A, 0.3f);
    for (float x : {-6.0f, 6.0f}) k.box(&root, "Leg", {x, 4.0f, 0.6f}, {0.5f, 8.0f, 0.5f}, steel);
    k.box(&root, "Frame", {0, 11.0f, 0.3f}, {17.0f, 7.6f, 0.5f}, mat(0x3A3E47, 0.3f));
    SceneObject& panel = k.box(&root, "Face", {0, 11.0f, 0.0f}, {16.0f, 6.8f, 0.3f}, face);
    k.parts().part(part, panel);
    k.box(&root, "Walkway", {0, 7.1f, -0.6f}, {17.0f, 0.2f, 1.4f}, steel);

    // The bracing, a lighter steel than the frame so it reads against it.
    auto brace = mat(0x8A909C, 0.3f);
    constexpr float z = 0.75f, bottom = 7.6f, top = 14.4f;
    const float posts[] = {-8.0f, -2.7f, 2.7f, 8.0f};
    for (float x : posts) strut(k, root, {x, bottom, z}, {x, top, z}, 0.35f, brace);
    for (float y : {bottom + 0.15f, 11.0f, top - 0.15f})
        strut(k, root, {-8.3f, y, z}, {8.3f, y, z}, 0.3f, brace);
    for (int bay = 0; bay < 3; ++bay) {
        const float x0 = posts[bay], x1 = posts[bay + 1];
        const bool up = bay % 2 == 0;
        strut(k, root, {x0, up ? bottom : top, z}, {x1, up ? top : bottom, z}, 0.22f, brace);
    }
    for (float x : {-6.0f, 6.0f}) strut(k, root, {x, top - 0.5f, z}, {x, 0.0f, 5.5f}, 0.3f, brace);
}

void waterTower(ArenaKit& k, SceneObject* parent, glm::vec3 at) {
    SceneObject& root = k.node(parent, "Watertower", at);
    auto wood = mat(0x8A5A3C, 0.3f), steel = mat(0x3E434C, 0.3f);
    for (int i = 0; i < 4; ++i) {
        const float a = 0.785f + 1.5708f * float(i);
        k.box(&root, "Leg", {2.2f * std::sin(a), 3.0f, 2.2f * std::cos(a)}, {0.4f, 6.0f, 0.4f}, steel);
    }
    k.cylinder(&root, "Tank", {0, 8.5f, 0}, 3.0f, 5.0f, wood);
    k.cone(&root, "Top", {0, 11.0f, 0}, 3.3f, 2.2f, steel);
}

}  // namespace

void buildRooftop(ArenaKit& k) {
    Scatter rng{21u};
    k.lights({42, 60, 0}, {1.0f, 0.95f, 0.86f});

    auto roof = mat(0x8E9299, 0.0f);
    roof->pattern = MaterialPattern::Checker;
    roof->patternColor = rgb(0x7C8088, 0.8f);
    roof->patternScale = 2.5f;
    auto inner = mat(0x2B2F3A, 0.0f);
    inner->pattern = MaterialPattern::Rings;
    inner->patternColor = rgb(0x353A47, 0.8f);
    inner->patternScale = 1.2f;
    k.floorAndRing(roof, mat(0x50545E, 0.2f), mat(0xF2C230, 0.2f), mat(0xF2C230, 0.0f), mat(0x1B1E26, 0.0f),
                   inner, mat(0xE8453C, 0.0f), kRoofHalf * 2.0f);

    // The roof slab's edge and the parapet around it.
    k.parts().part("Roof", k.box(nullptr, "Roofslab", {0, kArenaFloorY - 1.5f, 0},
                                 {kRoofHalf * 2, 3.0f, kRoofHalf * 2}, mat(0x6C7079, 0.2f)));
    auto parapet = mat(0xB7B3AA, 0.2f);
    for (int side = 0; side < 4; ++side) {
        const float s = side < 2 ? 1.0f : -1.0f;
        const bool alongX = side % 2 == 0;
        const glm::vec3 at = alongX ? glm::vec3(0, kArenaFloorY + 0.8f, s * kRoofHalf)
                                    : glm::vec3(s * kRoofHalf, kArenaFloorY + 0.8f, 0);
        const glm::vec3 size =
            alongX ? glm::vec3(kRoofHalf * 2, 1.6f, 0.8f) : glm::vec3(0.8f, 1.6f, kRoofHalf * 2);
        k.parts().part("Parapet", k.box(nullptr, "Parapet", at, size, parapet));
    }
    // Things on the roof: air-conditioning boxes, vents, the water tower, two billboards.
    auto metal = mat(0xC9CDD3, 0.4f);
    const glm::vec2 units[] = {{-30, 30}, {-34, 24}, {32, -30}, {36, 34}, {-38, -30}, {30, 38}};
    for (glm::vec2 u : units) {
        k.box(nullptr, "Aircon", {u.x, kArenaFloorY + 1.0f, u.y}, {3.0f, 2.0f, 2.4f}, metal);
        k.cylinder(nullptr, "Fan", {u.x, kArenaFloorY + 2.05f, u.y}, 0.9f, 0.1f, mat(0x2E3138));
    }
    waterTower(k, nullptr, {-36, kArenaFloorY, 0});
    auto face1 = mat(0xE8453C, 0.2f);
    face1->pattern = MaterialPattern::Stripes;
    face1->patternColor = rgb(0xFFD23F, 0.9f);
    face1->patternScale = 2.0f;
    auto face2 = mat(0x2F7FE0, 0.2f);
    face2->pattern = MaterialPattern::Checker;
    face2->patternColor = rgb(0xFFFFFF, 0.85f);
    face2->patternScale = 1.7f;
    billboard(k, nullptr, {0, kArenaFloorY, 33}, 180, face1, "Billboard1");
    billboard(k, nullptr, {6, kArenaFloorY, -34}, 0, face2, "Billboard2");
    // A sign that turns on top of the near billboard.
    SceneObject& sign = k.node(nullptr, "Spinningsign", {0, kArenaFloorY + 17.0f, 33});
    sign.attach<Rotatescript>().Yvalue = 1.2f;
    k.box(&sign, "Sign", {0, 0, 0}, {2.6f, 2.6f, 2.6f}, mat(0xFFD23F));
    k.sphere(&sign, "Signball", {0, 1.9f, 0}, 0.7f, mat(0xE8453C));

    // The city: the street far below and towers all around, turned at random each time.
    SceneObject& city = k.node(nullptr, "Surroundings", {0, 0, 0});
    city.attach<Levelmanager>();
    SceneObject& street = k.node(&city, "Street", {0, kStreetY, 0});
    auto& s = street.attach<MeshDrawer>(MeshShape::Plane, mat(0x3A3D45, 0.0f));
    s.size = {900, 1, 900};
    s.castsShadow = false;
    k.parts().part("Street", s);
    const int towerColours[] = {0x9AA7B8, 0xB8A48E, 0x7F8FA6, 0xC9B8A6, 0x8E9AAF, 0xA7B3C2};
    auto lit = glowing(0xFFE7A8, {0.55f, 0.45f, 0.2f});
    auto ledge = mat(0xD8D4CC, 0.3f);
    // A floor (and a bay across) every this many units: the facades' window grid.
    constexpr float kFloor = 3.2f;
    for (int i = 0; i < 34; ++i) {
        const float a = 6.2831853f * (float(i) + rng.range(-0.3f, 0.3f)) / 34.0f;
        const float r = rng.range(68.0f, 150.0f);
        const float w = rng.range(14.0f, 28.0f), d = rng.range(14.0f, 28.0f);
        const float top = rng.range(5.0f, 70.0f);
        const float h = top - kStreetY;
        auto wall = mat(towerColours[i % 6], 0.3f);
        wall->pattern = MaterialPattern::Windows;
        wall->patternColor = rgb(0x34486A, 0.85f);  // glass, with the sky's blue in it
        wall->patternScale = kFloor;
        SceneObject& t =
            k.box(&city, "Tower", {r * std::sin(a), kStreetY + h * 0.5f, r * std::cos(a)}, {w, h, d}, wall);
        t.transform().setAnglesInParent({0, rng.range(0.0f, 90.0f), 0});
        t.findComponent<MeshDrawer>()->castsShadow = false;
        k.parts().part("Towers", t);
        // A cornice on top, a lit band under it (the top floor's lights), and a ledge every few
        // floors, each just under a row of windows.
        const float crown = h * 0.5f;
        SceneObject& cornice = k.box(&t, "Cornice", {0, crown + 0.5f, 0}, {w + 1.2f, 1.0f, d + 1.2f}, ledge);
        cornice.findComponent<MeshDrawer>()->castsShadow = false;
        SceneObject& band = k.box(&t, "Windowband", {0, crown - 1.2f, 0}, {w + 0.3f, 1.0f, d + 0.3f}, lit);
        band.findComponent<MeshDrawer>()->castsShadow = false;
        k.parts().part("Windows", band);
        const int every = 3 + i % 2;
        for (int f = every; f < 60; f += every) {
            const float y = (std::floor(crown / kFloor) - float(f) + 0.12f) * kFloor;
            if (y < crown - h + 4.0f) break;
            SceneObject& l = k.box(&t, "Ledge", {0, y, 0}, {w + 0.7f, 0.45f, d + 0.7f}, ledge);
            l.findComponent<MeshDrawer>()->castsShadow = false;
        }
        if (i % 4 == 0) {
            k.cylinder(&t, "Antenna", {0, h * 0.5f + 4.0f, 0}, 0.25f, 8.0f, mat(0xD9DDE3));
        }
    }

    // Looks: a blimp and clouds by day; a warm low sun in the evening; the moon, stars and the city's
    // lights at night.
    SceneObject& day = k.group("Daytraffic");
    SceneObject& blimp = k.node(&day, "Blimp", {-40, 48, 90});
    blimp.transform().setAnglesInParent({0, 70, 0});
    auto& body = blimp.attach<MeshDrawer>(MeshShape::Capsule, mat(0xF2F2F2, 0.6f));
    body.radius = 4.0f;
    body.height = 22.0f;
    body.orientation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    k.box(&blimp, "Gondola", {0, -4.4f, 0}, {5.0f, 1.6f, 2.0f}, mat(0xE8453C));
    auto cloud = mat(0xFFFFFF, 0.2f);
    for (int i = 0; i < 9; ++i) {
        const float a = rng.range(0.0f, 6.2831853f);
        SceneObject& c =
            k.sphere(&day, "Cloud", {150 * std::sin(a), rng.range(55.0f, 85.0f), 150 * std::cos(a)},
                     rng.range(10.0f, 16.0f), cloud);
        c.transform().setScaleInParent({2.2f, 0.6f, 1.2f});
        c.findComponent<MeshDrawer>()->castsShadow = false;
    }
    SceneObject& sunset = k.group("Sunsetglow");
    ArenaSky::eveningLight(k, sunset, {1.0f, 0.55f, 0.3f}, 0.6f);
    SceneObject& night = k.group("Nightsky");
    ArenaSky::moonAndStars(k, night, rng, {70, 80, 160}, 50);
    SceneObject& lights = k.group("Citylights");
    // String lights over the roof between four poles, and a red beacon on the water tower.
    const glm::vec3 poles[] = {{-24, 0, 24}, {24, 0, 24}, {24, 0, -24}, {-24, 0, -24}};
    auto bulb = glowing(0xFFF1B8, {1.0f, 0.85f, 0.45f});
    for (int p = 0; p < 4; ++p) {
        const glm::vec3 a = poles[p] + glm::vec3(0, kArenaFloorY, 0),
                        b = poles[(p + 1) % 4] + glm::vec3(0, kArenaFloorY, 0);
        k.cylinder(&lights, "Pole", a + glm::vec3(0, 4.5f, 0), 0.15f, 9.0f, mat(0x30333A));
        for (int i = 1; i < 12; ++i) {
            const float t = float(i) / 12.0f;
            const float sag = 1.6f * std::sin(t * 3.14159f);
            k.sphere(&lights, "Bulb", glm::mix(a, b, t) + glm::vec3(0, 8.8f - sag, 0), 0.22f, bulb);
        }
        k.pointLight(&lights, a + glm::vec3(0, 8.0f, 0), {1.0f, 0.85f, 0.55f}, 1.2f, 26.0f);
    }
    k.sphere(&lights, "Beacon", {-36, kArenaFloorY + 13.6f, 0}, 0.5f, glowing(0xFF3B30, {1.0f, 0.1f, 0.05f}));

    k.stands(mat(0x9EA3AB, 0.0f), mat(0x5E636C, 0.0f));
}

}  // namespace kd::content
