#pragma once
// The geometry of a figure's card (FigureCards): where the figure lies in the frame, how its tile
// is cut out of the frame, and how far a part of it has moved since its tile was drawn.
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace kd::app {

// The frame's whole pixels (x, y, width, height; y up, as OpenGL counts them) that hold the box
// from `lo` to `hi`, one to spare on every side; nothing when a corner of the box is at or behind
// the eye.
std::optional<glm::ivec4> frameRect(const glm::mat4& viewProj, glm::vec3 lo, glm::vec3 hi,
                                    glm::ivec2 picture);

// The clip-space scale and shift (x' = x * c.x + w * c.y, y' = y * c.z + w * c.w) that moves the
// frame's pixel (x, y) of a `picture`-sized frame to the pixel (x - rect.x + cell.x, y - rect.y +
// cell.y) of an `atlas`-sized picture: whole pixels onto whole pixels, so the tile is rasterized
// exactly as the frame would be.
glm::vec4 tileCrop(glm::ivec4 rect, glm::ivec2 cell, glm::ivec2 picture, glm::ivec2 atlas);

// How far a point at most `radius` from a part's origin has moved from placement `was` to `now`
// (exact for turns and moves; a bound where the scale changes too).
float partMoved(const glm::mat4& was, const glm::mat4& now, float radius);

}  // namespace kd::app
