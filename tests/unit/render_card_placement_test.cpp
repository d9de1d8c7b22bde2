// The crowd's cards: a tile is cut out of the frame pixel for pixel (the crop moves every frame
// pixel of the figure's rectangle onto the matching tile pixel, so the tile rasterizes exactly as
// the frame would), the rectangle holds the whole figure, and a part's movement is measured as the
// farthest any of its points went.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/CardPlacement.h"

namespace {

// A frame pixel (x, y) as clip space, through the crop, as a pixel of the atlas.
glm::vec2 throughCrop(glm::vec4 crop, glm::vec2 px, glm::ivec2 picture, glm::ivec2 atlas, float w) {
    const glm::vec2 ndc = px / glm::vec2(picture) * 2.0f - 1.0f;
    const glm::vec2 clip = ndc * w;  // any w: the crop must not depend on it
    const glm::vec2 cropped(clip.x * crop.x + w * crop.y, clip.y * crop.z + w * crop.w);
    return (cropped / w * 0.5f + 0.5f) * glm::vec2(atlas);
}

TEST(CardPlacement, TheCropMovesTheFiguresPixelsOntoItsTileOneToOne) {
    const struct {
        glm::ivec4 rect;
        glm::ivec2 cell, picture, atlas;
    } cases[] = {
        {{100, 50, 30, 60}, {0, 0}, {768, 432}, {1536, 1024}},
        {{-3, 400, 20, 40}, {96, 896}, {768, 432}, {1536, 1024}},   // partly off the frame's edges
        {{10, 700, 50, 90}, {1440, 0}, {234, 1013}, {1536, 1024}},  // an upright frame taller than the atlas
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.x << "," << c.rect.y);
        const glm::vec4 crop = kd::app::tileCrop(c.rect, c.cell, c.picture, c.atlas);
        for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(c.rect.z, 0), glm::vec2(0, c.rect.w),
                                       glm::vec2(c.rect.z, c.rect.w), glm::vec2(0.5f, 0.5f)}) {
            for (float w : {1.0f, 7.5f}) {
                const glm::vec2 at =
                    throughCrop(crop, glm::vec2(c.rect.x, c.rect.y) + corner, c.picture, c.atlas, w);
                EXPECT_NEAR(at.x, float(c.cell.x) + corner.x, 1e-2f);
                EXPECT_NEAR(at.y, float(c.cell.y) + corner.y, 1e-2f);
            }
        }
    }
}

TEST(CardPlacement, TheRectangleHoldsTheWholeBoxAndNothingBehindTheEye) {
    const glm::ivec2 picture(768, 432);
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 768.0f / 432.0f, 0.3f, 200.0f);
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 2, 10), glm::vec3(0, 2, 0), glm::vec3(0, 1, 0));
    const glm::mat4 viewProj = proj * view;
    const glm::vec3 lo(-0.8f, 0.0f, -0.5f), hi(0.8f, 5.0f, 0.5f);
    const auto rect = kd::app::frameRect(viewProj, lo, hi, picture);
    ASSERT_TRUE(rect.has_value());
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
        const glm::vec4 clip = viewProj * glm::vec4(corner, 1.0f);
        const glm::vec2 px = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(picture);
        EXPECT_GE(px.x, float(rect->x) + 1.0f);
        EXPECT_GE(px.y, float(rect->y) + 1.0f);
        EXPECT_LE(px.x, float(rect->x + rect->z) - 1.0f);
        EXPECT_LE(px.y, float(rect->y + rect->w) - 1.0f);
    }
    // About as tall as the box seen from 10 away: 5 / (2 * 10 * tan 30) of the frame's 432 pixels.
    EXPECT_NEAR(float(rect->w), 5.0f / (20.0f * std::tan(glm::radians(30.0f))) * 432.0f, 16.0f);
    // A box reaching behind the eye has no rectangle (its card would be wrong): drawn in full.
    EXPECT_FALSE(kd::app::frameRect(viewProj, glm::vec3(-1, 0, 8), glm::vec3(1, 3, 12), picture).has_value());
}

TEST(CardPlacement, APartsMovementIsTheFarthestAnyOfItsPointsWent) {
    const glm::mat4 at = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(kd::app::partMoved(at, at, 5.0f), 0.0f);
    EXPECT_NEAR(kd::app::partMoved(at, glm::translate(at, glm::vec3(0, 0.3f, 0.4f)), 5.0f), 0.5f, 1e-5f);
    // Turned by a about its origin: a point at r moves by the chord 2 r sin(a / 2).
    for (float degrees : {3.0f, 30.0f, 90.0f}) {
        const glm::mat4 turned = glm::rotate(at, glm::radians(degrees), glm::vec3(0, 0, 1));
        EXPECT_NEAR(kd::app::partMoved(at, turned, 2.0f),
                    2.0f * 2.0f * std::sin(glm::radians(degrees) * 0.5f), 1e-4f)
            << degrees;
    }
}

}  // namespace
