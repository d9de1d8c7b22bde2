/*
 * Projects a box to a pixel rectangle, builds the transform that shifts such a rectangle into an
 * atlas cell, and measures how far a placement has changed. The functions are pure and share no
 * state; both pixel mappings count (ndc + 1) / 2 times the picture's size.
 */
#include "app/CardPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace kd::app {

std::optional<glm::ivec4> frameRect(const glm::mat4& viewProj, glm::vec3 lo, glm::vec3 hi,
                                    glm::ivec2 picture) {
    glm::vec2 least(std::numeric_limits<float>::max()), most(-std::numeric_limits<float>::max());
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
        const glm::vec4 clip = viewProj * glm::vec4(corner, 1.0f);
        // Dividing by a w near zero or below it would throw the corner far off or mirror it, so
        // one such corner gives up the whole box.
        if (clip.w < 0.05f) return std::nullopt;
        const glm::vec2 px = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(picture);
        least = glm::min(least, px);
        most = glm::max(most, px);
    }
    const int x0 = int(std::floor(least.x)) - 1, y0 = int(std::floor(least.y)) - 1;
    const int x1 = int(std::ceil(most.x)) + 1, y1 = int(std::ceil(most.y)) + 1;
    return glm::ivec4(x0, y0, x1 - x0, y1 - y0);
}

glm::vec4 tileCrop(glm::ivec4 rect, glm::ivec2 cell, glm::ivec2 picture, glm::ivec2 atlas) {
    // Frame pixel p = (ndc + 1) * picture / 2; tile pixel p - rect + cell; back to the atlas's ndc.
    const glm::vec2 pic(picture), at(atlas);
    return {pic.x / at.x, (pic.x - 2.0f * float(rect.x - cell.x)) / at.x - 1.0f, pic.y / at.y,
            (pic.y - 2.0f * float(rect.y - cell.y)) / at.y - 1.0f};
}

float partMoved(const glm::mat4& was, const glm::mat4& now, float radius) {
    // For turns |R1 - R2| (Frobenius) is sqrt(2) times the farthest a unit point moves.
    float turned = 0.0f;
    // A quarter turn about z changes two columns by a squared length of 2 each: the sum 4 halves
    // to 2, so the farthest point moves 1.41 times the radius.
    for (int c = 0; c < 3; ++c) {
        const glm::vec3 d = glm::vec3(was[c]) - glm::vec3(now[c]);
        turned += glm::dot(d, d);
    }
    return glm::length(glm::vec3(was[3]) - glm::vec3(now[3])) + std::sqrt(turned * 0.5f) * radius;
}

}  // namespace kd::app
