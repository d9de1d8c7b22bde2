// Theme5: a neon stadium. A dark floor, the ring under a bowl of seats with rings of neon along its
// edges, two big screens, four floodlight towers, and laser beams that sweep at night.
#include <cmath>

#include "content/arena/ArenaDecor.h"
#include "content/arena/ArenaKit.h"
#include "engine/core/Engine.h"
#include "game/progression/Levelmanager.h"
#include "game/utilities/Rotatescript.h"

namespace kd::content {

namespace {

// Each segment spans 10 degrees. ringOf spaces its boxes by this count and buildStadium derives
// their widths from it, so the two stay in step.
constexpr int kSegments = 36;

// A ring of boxes around the centre: a curved wall, a tier of seats, a neon tube.
void ringOf(ArenaKit& k, SceneObject* parent, const std::string& part, float radius, float y, glm::vec3 size,
            float tilt, const MaterialPtr& m, bool shadow = false) {
    for (int i = 0; i < kSegments; ++i) {
        // Segment 0 sits on +z and segment 9, at 90 degrees, on +x. The box's yaw equals this
        // angle, which keeps size.x along the circle and size.z along the radius; a negative tilt
        // lifts the outer edge.
        const float a = 6.2831853f * float(i) / float(kSegments);
        SceneObject& s = k.box(parent, part, {radius * std::sin(a), y, radius * std::cos(a)}, size, m);
        s.transform().setAnglesInParent({tilt, glm::degrees(a), 0});
        // The bowl wall is the only ring that asks for shadows; the seats and both neon rings keep
        // the default.
        s.findComponent<MeshDrawer>()->castsShadow = shadow;
        k.parts().part(part, s);
    }
}

}  // namespace

void buildStadium(ArenaKit& k) {
    Scatter rng{55u};
    k.lights({50, 40, 0}, {1.0f, 0.96f, 0.92f});
    auto floor = mat(0x2A2D3E, 0.0f);
    floor->pattern = MaterialPattern::Checker;
    floor->patternColor = rgb(0x32364A, 0.8f);
    floor->patternScale = 4.0f;
    auto inner = mat(0x6B3FD6, 0.0f);
    inner->pattern = MaterialPattern::Rings;
    inner->patternColor = rgb(0x7C4FE6, 0.7f);
    inner->patternScale = 1.2f;
    k.floorAndRing(floor, mat(0x1B1D29, 0.2f), mat(0x14E0E0, 0.2f), mat(0x14141C, 0.0f), mat(0x14E0E0, 0.0f),
                   inner, mat(0xFF3FA4, 0.0f));

    // The bowl: a wall, three tiers of seats climbing back, neon along the wall top and the rim.
    SceneObject& bowl = k.node(nullptr, "Surroundings", {0, 0, 0});
    bowl.attach<Levelmanager>();
    // One segment's angle in radians, so radius times seg is the arc a box must cover. At radius
    // 40 that is 6.98, and the extra 0.3 lets neighbouring flat boxes of the wall overlap at the
    // corners instead of leaving slits.
    const float seg = 6.2831853f / float(kSegments);
    ringOf(k, &bowl, "Bowl", 40.0f, kArenaFloorY + 4.0f, {40.0f * seg + 0.3f, 8.0f, 1.2f}, 0,
           mat(0x1E2030, 0.3f), true);
    const int seatColours[] = {0x3047C9, 0xC93068, 0x2F9E8F};
    for (int tier = 0; tier < 3; ++tier) {
        // The tiers stand at radii 45, 52 and 59, and 9, 14.5 and 20 above the floor. The box
        // width follows r, so the outer rows get longer boxes.
        const float r = 45.0f + 7.0f * float(tier);
        auto seats = mat(seatColours[tier], 0.3f);
        seats->pattern = MaterialPattern::Stripes;
        seats->patternColor = rgb(0x101018, 0.5f);
        seats->patternScale = 0.8f;
        ringOf(k, &bowl, "Seats", r, kArenaFloorY + 9.0f + 5.5f * float(tier), {r * seg + 0.4f, 1.2f, 7.6f},
               -30, seats);
    }
    ringOf(k, &bowl, "Neon1", 39.3f, kArenaFloorY + 8.2f, {40.0f * seg + 0.3f, 0.35f, 0.35f}, 0,
           glowing(0xFF3FA4, {0.6f, 0.15f, 0.4f}));
    ringOf(k, &bowl, "Neon2", 66.0f, kArenaFloorY + 26.0f, {66.0f * seg + 0.4f, 0.5f, 0.5f}, 0,
           glowing(0x14E0E0, {0.1f, 0.6f, 0.6f}));
    // Two big screens on the rim, facing in.
    auto screen = mat(0x3A7BFF, 0.2f);
    screen->pattern = MaterialPattern::Stripes;
    screen->patternColor = rgb(0xFFFFFF, 0.35f);
    screen->patternScale = 1.5f;
    for (float z : {1.0f, -1.0f}) {
        SceneObject& frame =
            k.box(&bowl, "Screenframe", {0, kArenaFloorY + 32.0f, 64.0f * z}, {26, 14, 1.2f}, mat(0x101018));
        // The sign follows the side, so that the top of either frame leans in over the ring and
        // its screen looks down at it.
        frame.transform().setAnglesInParent({z > 0 ? -10.0f : 10.0f, 0, 0});
        // As a child of the frame the screen shares its lean. The frame's inner face is 0.6 from
        // its middle and the screen is 0.2 thick, so an offset of 0.7 sets it flush on that face.
        k.parts().part("Screen", k.box(&frame, "Screen", {0, 0, -0.7f * z}, {24, 12, 0.2f}, screen));
    }
    // Floodlight towers on the diagonals.
    for (int i = 0; i < 4; ++i) {
        const float a = 0.785f + 1.5708f * float(i);
        const glm::vec3 base{72.0f * std::sin(a), kArenaFloorY, 72.0f * std::cos(a)};
        SceneObject& tower = k.node(&bowl, "Floodtower", base);
        // The half turn points local +z at the centre, which puts the lamps on the ring side of
        // the mast.
        tower.transform().setAnglesInParent({0, glm::degrees(a) + 180.0f, 0});
        k.parts().part("Towers",
                       k.box(&tower, "Mast", {0, 22.0f, 0}, {1.6f, 44.0f, 1.6f}, mat(0x5A5F6E, 0.3f)));
        k.parts().part("Floodlights", k.box(&tower, "Lamps", {0, 45.0f, 0.8f}, {8.0f, 4.0f, 1.0f},
                                            glowing(0xF4F7FF, {0.5f, 0.5f, 0.55f})));
    }

    // Looks: banners by day; floodlight glow in the evening; a black sky; lasers sweeping the ring.
    SceneObject& banners = k.group("Daybanners", &bowl);
    const int bannerColours[] = {0xFFD23F, 0xFF3FA4, 0x14E0E0, 0x7C4FE6};
    for (int i = 0; i < 12; ++i) {
        // The half step puts the banners at 15, 45, 75 degrees and so on; radius 39 keeps them in
        // front of the wall's inner face at 39.4.
        const float a = 6.2831853f * (float(i) + 0.5f) / 12.0f;
        SceneObject& b =
            k.box(&banners, "Banner", {39.0f * std::sin(a), kArenaFloorY + 4.5f, 39.0f * std::cos(a)},
                  {3.0f, 6.0f, 0.15f}, mat(bannerColours[i % 4], 0.4f));
        b.transform().setAnglesInParent({0, glm::degrees(a), 0});
    }
    SceneObject& evening = k.group("Eveninglights");
    for (int i = 0; i < 4; ++i) {
        const float a = 0.785f + 1.5708f * float(i);
        k.pointLight(&evening, {30.0f * std::sin(a), 20.0f, 30.0f * std::cos(a)}, {0.9f, 0.92f, 1.0f}, 1.0f,
                     45.0f);
    }
    SceneObject& night = k.group("Nightsky");
    ArenaSky::moonAndStars(k, night, rng, {80, 110, -150}, 60);
    SceneObject& lasers = k.group("Lasershow");
    const int beamColours[] = {0xFF3FA4, 0x14E0E0, 0x7CFF4F, 0xFFD23F};
    for (int i = 0; i < 4; ++i) {
        const float a = 6.2831853f * float(i) / 4.0f;
        SceneObject& pivot =
            k.node(&lasers, "Laserpivot", {38.0f * std::sin(a), kArenaFloorY + 9.0f, 38.0f * std::cos(a)});
        // Local +z faces the centre, and the pitch of -20 raises the far end of the beam.
        pivot.transform().setAnglesInParent({-20, glm::degrees(a) + 180.0f, 0});
        pivot.attach<Rotatescript>().Yvalue = i % 2 ? 0.7f : -0.7f;
        auto beam = mat(beamColours[i], 0.0f);
        beam->unlit = true;
        beam->color.a = 0.55f;
        // A box is placed by its middle, so half the length as offset puts one end on the pivot,
        // and the beam swings from there.
        SceneObject& b = k.box(&pivot, "Beam", {0, 0, 22.0f}, {0.25f, 0.25f, 44.0f}, beam);
        b.findComponent<MeshDrawer>()->castsShadow = false;
    }
    k.pointLight(&lasers, {0, 14.0f, 0}, {0.8f, 0.3f, 1.0f}, 0.6f, 30.0f);

    k.stands(mat(0x3A3E52, 0.0f), mat(0x14E0E0, 0.0f));
}

}  // namespace kd::content
