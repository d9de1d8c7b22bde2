#pragma once
// Builds the progression screens (result screens, reward popup, loading screen, roster) in the
// interface's look: rounded panels with thick outlines and soft shadows, bold captions, glossy
// buttons that press down and click. Everything is on the interface layer, so taps on it never
// kick.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Text.h"

namespace kd {
class Button;
class Component;
class Engine;
class Image;
class SceneObject;
}  // namespace kd

namespace kd::content {

namespace ui {
inline const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const glm::vec4 kInk{0.07f, 0.07f, 0.13f, 1.0f};
inline const glm::vec4 kPanel{0.11f, 0.13f, 0.25f, 1.0f};  // opaque: nothing under a card shows through
inline const glm::vec4 kPanelLight{0.19f, 0.22f, 0.40f, 1.0f};
inline const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.62f};
inline const glm::vec4 kGold{1.0f, 0.80f, 0.16f, 1.0f};
inline const glm::vec4 kGoldDark{0.85f, 0.55f, 0.05f, 1.0f};
inline const glm::vec4 kGreen{0.30f, 0.80f, 0.33f, 1.0f};
inline const glm::vec4 kSky{0.25f, 0.70f, 0.98f, 1.0f};
inline const glm::vec4 kPink{0.96f, 0.33f, 0.52f, 1.0f};
inline const glm::vec4 kOrange{1.0f, 0.58f, 0.14f, 1.0f};
inline const glm::vec4 kPurple{0.58f, 0.36f, 0.95f, 1.0f};
inline const glm::vec4 kRed{0.95f, 0.30f, 0.30f, 1.0f};
inline const glm::vec4 kGrey{0.50f, 0.52f, 0.58f, 1.0f};
}  // namespace ui

// A card drawn smaller where it would not fit the screen (the larger interface on a short
// screen), with room kept for its ribbon and close button above it.
void keepInside(SceneObject& card);

class UiKit {
public:
    explicit UiKit(Engine& e) : e_(e) {}
    Engine& engine() { return e_; }

    // Anchored at one point of the parent, pivot at the same point, `offset` away.
    SceneObject& node(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                      glm::vec2 size);
    SceneObject& fill(const std::string& name, SceneObject& parent, float inset = 0.0f);

    Image& panel(SceneObject& o, glm::vec4 colour, float corner, float outline = 4.0f, bool shadow = true);
    // Drawn, never hit.
    Image& picture(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size, const std::string& pic, glm::vec4 colour, float outline = 0.0f);
    Text& label(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                glm::vec2 size, const std::string& text, float fontSize, glm::vec4 colour = ui::kWhite,
                TextAlign align = TextAlign::MiddleCenter, float outline = 3.0f);
    // A glossy pressable face calling `operation` on `target` when clicked.
    Button& button(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size, glm::vec4 colour, Component* target, const std::string& operation,
                   float corner = 22.0f);
    // A button with one centred caption.
    Button& captionButton(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                          glm::vec2 size, glm::vec4 colour, Component* target, const std::string& operation,
                          const std::string& caption, float fontSize);
    void coin(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset, float d);
    // The play mark of a rewarded video.
    void videoTag(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                  glm::vec2 size);
    // An X of two crossed bars.
    void cross(SceneObject& parent, float size);
    // A full-screen dark shade that takes the taps meant for what lies below; it reaches the
    // screen's edges, while what the page holds keeps to the safe part.
    Image& shade(SceneObject& page);
    // A card with a coloured ribbon title on top, centred in `page`; a top card puts it away while
    // it covers it (Cardstack.h).
    SceneObject& card(SceneObject& page, glm::vec2 offset, glm::vec2 size, const std::string& title,
                      glm::vec4 ribbon);

private:
    Engine& e_;
};

}  // namespace kd::content
