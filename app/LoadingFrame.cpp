/*
 * Paints the picture as three flat rectangles, using nothing but clears: the whole window first,
 * then two smaller areas cut out by the scissor. Places are given as offsets from the window's
 * middle in layout units and scaled to pixels. It needs a current GL context.
 */
#include "app/LoadingFrame.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <glm/vec4.hpp>

namespace kd::app {

namespace {

// The start scene's colours and places (content/start), on the 1280 x 720 layout it is made for.
const glm::vec4 kBackdrop{0.09f, 0.10f, 0.22f, 1.0f};
const glm::vec4 kTitleBand{0.58f, 0.36f, 0.95f, 1.0f};
const glm::vec4 kLoadingPanel{0.11f, 0.13f, 0.25f, 1.0f};

void fill(glm::ivec2 size, float scale, glm::vec2 centreFromMiddle, glm::vec2 extent, const glm::vec4& c) {
    const glm::vec2 middle = glm::vec2(size) * 0.5f;
    const glm::vec2 centre = middle + centreFromMiddle * scale;  // y up, as GL counts
    const glm::vec2 half = extent * scale * 0.5f;
    // At 1280 x 720 the title band has its centre at (640, 440) and half extent (360, 75), so its
    // box starts at (280, 365).
    const int x = int(std::lround(centre.x - half.x)), y = int(std::lround(centre.y - half.y));
    glScissor(x, y, std::max(0, int(std::lround(half.x * 2.0f))),
              std::max(0, int(std::lround(half.y * 2.0f))));
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

void drawLoadingFrame(glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    // A scissor left on would confine this clear to its box.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kBackdrop.r, kBackdrop.g, kBackdrop.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The smaller ratio keeps the layout whole: 1920 x 720 gives min(1.5, 1) = 1.
    const float scale = std::min(float(size.x) / 1280.0f, float(size.y) / 720.0f);
    glEnable(GL_SCISSOR_TEST);
    fill(size, scale, {0.0f, 80.0f}, {720.0f, 150.0f}, kTitleBand);
    fill(size, scale, {0.0f, -(360.0f - 90.0f)}, {420.0f, 90.0f}, kLoadingPanel);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace kd::app
