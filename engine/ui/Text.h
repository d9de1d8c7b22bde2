#pragma once
// A text label on a canvas. The renderer shrinks the font, never below minFontSize, until the text
// fits its rectangle, and wraps lines when `wrap` is on; text never spills out of its box.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"

namespace kd {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontFace {
    Caption,  // bold display face for captions and numbers
    Body,     // plain face for small text
};

class Text final : public ComponentOf<Text, Graphic> {
public:
    Text() = default;
    explicit Text(std::string s, float size = 32.0f) : text(std::move(s)), fontSize(size) {}

    std::string text;        // UTF-8; '\n' breaks a line
    float fontSize = 32.0f;  // reference pixels
    float minFontSize = 8.0f;
    TextAlign alignment = TextAlign::MiddleCenter;
    FontFace font = FontFace::Caption;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1.0f;

    float outlineWidth = 0.0f;  // reference pixels
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 shadowOffset{0.0f};  // (x right, y up); drawn when its colour has alpha
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace kd
