#pragma once
// A filled shape on a canvas: a (rounded) panel, a picture, a bar.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace kd {

enum class FillMode {
    None,        // the whole shape
    Horizontal,  // from the left (origin 0) or the right (origin 1)
    Vertical,    // from the bottom (origin 0) or the top (origin 1)
    Radial,      // a clockwise sweep from the top (origin 0), right (1), bottom (2) or left (3)
};

// Marks drawn over a shape's fill, so shapes that differ in colour also differ in pattern.
enum class ImagePattern {
    None,
    Stripes,  // diagonal bands
    Dots,     // a grid of round dots
};

class Image final : public ComponentOf<Image, Graphic> {
public:
    // What is drawn, tinted by `color`: the texture when set; otherwise a built-in picture:
    //   ""          the rectangle itself (rounded by cornerRadius)
    //   "circle", "ring", "star", "heart", "shield", "bolt", "triangle", "chevron"
    TexturePtr texture;
    std::string picture;
    bool keepAspect = false;  // pictures and textures keep their proportions inside the rect

    FillMode fillMode = FillMode::None;
    float fillFraction = 1.0f;  // 0..1 (drawn clamped)
    int fillOrigin = 0;

    // The look of the interface: rounded corners, a thick outline, a soft drop shadow, a gloss on
    // the upper half. Lengths in reference pixels.
    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 shadowOffset{0.0f};  // (x right, y up); a shadow is drawn when its colour has alpha
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    float shadowSoftness = 6.0f;
    float gloss = 0.0f;  // 0..1, lightens the upper half
    // A second band just inside the outline (a dark edge inside a light one reads on any ground).
    float innerOutlineWidth = 0.0f;
    glm::vec4 innerOutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    ImagePattern pattern = ImagePattern::None;
    glm::vec4 patternColor{0.0f, 0.0f, 0.0f, 0.5f};  // its alpha is how strongly the marks show
    float patternSpacing = 16.0f;                    // reference pixels from one mark to the next

    void setFillFraction(float f) { fillFraction = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
};

}  // namespace kd
