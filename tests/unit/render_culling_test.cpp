// What the renderer leaves out and in which order it draws: the view's culling (never a sphere
// that reaches into the view), the fitted shadow map (every marked sphere inside it), and the draw
// order of batched surfaces (each once; blended ones strictly far to near).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/DrawBatches.h"
#include "app/Frustum.h"
#include "app/ShadowFit.h"

namespace {

using kd::app::Sphere;

TEST(Frustum, SeesWhatReachesIntoTheViewAndNothingWhollyOutside) {
    // A camera at the origin looking down -z, 60 degrees high, 16:9, from 0.3 to 100.
    const glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f);
    const kd::app::Frustum f(viewProj);
    const struct {
        Sphere s;
        bool seen;
    } cases[] = {
        {{{0, 0, -10}, 0.1f}, true},      // straight ahead
        {{{0, 0, 10}, 1.0f}, false},      // behind
        {{{0, 0, 0.5f}, 1.0f}, true},     // around the eye: reaches past the near plane
        {{{0, 0, -150}, 1.0f}, false},    // beyond the far plane
        {{{0, 0, -100.5f}, 1.0f}, true},  // straddles the far plane
        {{{0, 7, -10}, 0.5f}, false},     // above: tan(30) * 10 = 5.8
        {{{0, 6.2f, -10}, 0.5f}, true},   // its lower edge dips into the view
        {{{11, 0, -10}, 0.5f}, false},    // to the right: 5.8 * 16/9 = 10.3
        {{{10.5f, 0, -10}, 0.5f}, true},
        {{{-30, 0, -10}, 25.0f}, true},  // a big thing off to the side still reaches in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s.centre.x << "," << c.s.centre.y << "," << c.s.centre.z);
        EXPECT_EQ(f.sees(c.s), c.seen);
    }
}

// Where a world point lands on the shadow map, in [-1, 1] when on it.
glm::vec3 onMap(const kd::app::ShadowView& v, const glm::vec3& p) {
    const glm::vec4 c = v.viewProj() * glm::vec4(p, 1.0f);
    return glm::vec3(c) / c.w;
}

TEST(ShadowFit, TheFittedMapHoldsEveryMarkedSphereWhateverTheLight) {
    const std::vector<Sphere> marks = {
        {{0, -0.2f, 0}, 11.0f},       // the ring
        {{-2.5f, 2.5f, 0.5f}, 3.0f},  // a fighter
        {{9.0f, 0.8f, 3.0f}, 3.0f},   // the other, knocked to the ring's edge
    };
    const glm::vec3 lights[] = {glm::normalize(glm::vec3(-0.5f, -0.7f, 0.5f)), glm::vec3(0, -1, 0),
                                glm::normalize(glm::vec3(0.9f, -0.2f, 0.1f))};
    for (const glm::vec3& dir : lights) {
        SCOPED_TRACE(testing::Message() << dir.x << "," << dir.y << "," << dir.z);
        kd::app::ShadowView v;
        ASSERT_TRUE(kd::app::shadowAroundBounds(dir, marks, 512, v));
        for (const Sphere& s : marks)
            for (const glm::vec3& d : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                       glm::vec3(0, -1, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
                const glm::vec3 m = onMap(v, s.centre + d * s.radius);
                EXPECT_LT(std::abs(m.x), 1.0f);
                EXPECT_LT(std::abs(m.y), 1.0f);
                EXPECT_GT(m.z, -1.0f);
                EXPECT_LT(m.z, 1.0f);
            }
        // Fitted, not the whole arena: the marks span 23 units, the map under 32.
        const glm::mat4 inv = glm::inverse(v.viewProj());
        const glm::vec4 l = inv * glm::vec4(-1, 0, 0, 1), r = inv * glm::vec4(1, 0, 0, 1);
        EXPECT_LT(glm::length(glm::vec3(r) / r.w - glm::vec3(l) / l.w), 32.0f);
    }
    kd::app::ShadowView untouched;
    untouched.proj = glm::mat4(2.0f);
    EXPECT_FALSE(kd::app::shadowAroundBounds(lights[0], {}, 512, untouched));
    EXPECT_EQ(untouched.proj, glm::mat4(2.0f));
}

TEST(ShadowFit, BothMapsSnapToWholeTexelsSoEdgesHoldStillAsThingsMove) {
    const glm::vec3 dir = glm::normalize(glm::vec3(-0.5f, -0.7f, 0.5f));
    const int size = 512;
    for (float x : {0.0f, 0.013f, 0.37f, 1.61f}) {
        kd::app::ShadowView fitted, around;
        ASSERT_TRUE(kd::app::shadowAroundBounds(dir, {{{x, 0, 0}, 11.0f}}, size, fitted));
        around = kd::app::shadowAroundView(dir, {x, 8, -12}, glm::normalize(glm::vec3(0, -0.5f, 1)), size);
        for (const kd::app::ShadowView* v : {&fitted, &around}) {
            // The world origin lands on a texel corner of the map.
            const glm::vec3 m = onMap(*v, glm::vec3(0.0f));
            const glm::vec2 texel = (glm::vec2(m) * 0.5f + 0.5f) * float(size);
            EXPECT_NEAR(texel.x, std::round(texel.x), 2e-2f);
            EXPECT_NEAR(texel.y, std::round(texel.y), 2e-2f);
        }
    }
}

TEST(ShadowFit, ACasterCountsOnlyWhenItsShadowCanReachTheRing) {
    // The ring (a flat disc's bounds) and a fighter on it; the light comes down steeply from -x.
    const std::vector<Sphere> ring = {{{0, -0.2f, 0}, 11.0f}, {{2, 2.5f, 0}, 3.0f}};
    const glm::vec3 light = glm::normalize(glm::vec3(1.0f, -2.0f, 0.0f));
    const struct {
        const char* what;
        Sphere caster;
        bool casts;
    } cases[] = {
        {"a fighter's fist above the ring", {{1, 4, 0}, 0.3f}, true},
        {"a lamp up the light's way, its shadow falling on the ring", {{-14, 24, 0}, 1.0f}, true},
        {"a spectator in the stands across the ring, downlight", {{18, 3, 0}, 2.5f}, false},
        {"a spectator beside the ring, out of the light's line", {{0, 3, 17}, 2.5f}, false},
        {"a spectator in the stands uplight: the shadow falls short", {{-20, 3, 0}, 2.5f}, false},
        {"a big sphere round the ring itself", {{0, 0, 0}, 30.0f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kd::app::castsOnto(light, c.caster, ring), c.casts);
    }
    EXPECT_FALSE(kd::app::castsOnto(light, {{1, 4, 0}, 0.3f}, {}));
}

kd::app::DrawKey key(int mesh, bool doubleSided = false) {
    static const int meshes[8] = {};
    return {&meshes[mesh], 0, 36, doubleSided, false};
}

TEST(DrawBatches, OpaqueSurfacesAreEachDrawnOnceBatchedByKeyNearestFirst) {
    const std::vector<kd::app::DrawRef> refs = {
        {key(0), 5.0f}, {key(1), 1.0f},       {key(0), 2.0f}, {key(2), 9.0f},
        {key(1), 7.0f}, {key(0, true), 3.0f}, {key(0), 0.5f}, {key(2), 4.0f},
    };
    kd::app::DrawOrder out;
    kd::app::orderOpaque(refs, out);
    std::vector<int> seen = out.order;
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(out.batches.size(), 4u) << "one draw per distinct mesh and culling";
    int covered = 0;
    float previousNearest = -1e9f;
    for (const kd::app::Batch& b : out.batches) {
        EXPECT_EQ(b.first, covered);
        covered += b.count;
        float last = -1e9f;
        for (int k = b.first; k < b.first + b.count; ++k) {
            const kd::app::DrawRef& r = refs[std::size_t(out.order[std::size_t(k)])];
            EXPECT_EQ(r.key, b.key);
            EXPECT_GE(r.depth, last);
            last = r.depth;
        }
        const float nearest = refs[std::size_t(out.order[std::size_t(b.first)])].depth;
        EXPECT_GT(nearest, previousNearest) << "batches go by their nearest surface";
        previousNearest = nearest;
    }
    EXPECT_EQ(covered, 8);
}

TEST(DrawBatches, BlendedSurfacesGoStrictlyFarToNearAndOnlyNeighboursShareADraw) {
    const std::vector<kd::app::DrawRef> refs = {
        {key(0), 1.0f}, {key(1), 2.0f}, {key(0), 3.0f}, {key(0), 4.0f}, {key(1), 5.0f},
    };
    kd::app::DrawOrder out;
    kd::app::orderBlended(refs, out);
    EXPECT_EQ(out.order, (std::vector<int>{4, 3, 2, 1, 0}));
    // 5 (mesh 1) | 4, 3 (mesh 0) | 2 (mesh 1) | 1 (mesh 0): the two mesh-0 runs stay apart.
    ASSERT_EQ(out.batches.size(), 4u);
    EXPECT_EQ(out.batches[1].count, 2);
    EXPECT_EQ(out.batches[1].key, key(0));
}

}  // namespace
