#pragma once
// Small builders for the start scene, the menu and the ad panels, in the look of the match
// interface: the progression screens' kit, plus nodes at the top of the scene and a close control.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/progression/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/utilities/Interfacelayers.h"

namespace kd::content::start {

inline constexpr int kUiLayer = Interfacelayers::Interface;

namespace palette {
inline const glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
inline const glm::vec4 ink{0.07f, 0.07f, 0.13f, 1.0f};
inline const glm::vec4 panel{0.11f, 0.13f, 0.25f, 1.0f};  // opaque, as the arena's cards
inline const glm::vec4 panelLight{0.19f, 0.22f, 0.40f, 1.0f};
inline const glm::vec4 gold{1.0f, 0.80f, 0.16f, 1.0f};
inline const glm::vec4 green{0.30f, 0.80f, 0.33f, 1.0f};
inline const glm::vec4 orange{1.0f, 0.58f, 0.14f, 1.0f};
inline const glm::vec4 pink{0.96f, 0.33f, 0.52f, 1.0f};
inline const glm::vec4 purple{0.58f, 0.36f, 0.95f, 1.0f};
inline const glm::vec4 sky{0.25f, 0.70f, 0.98f, 1.0f};
inline const glm::vec4 red{0.92f, 0.28f, 0.28f, 1.0f};
inline const glm::vec4 grey{0.50f, 0.52f, 0.58f, 1.0f};
inline const glm::vec4 shade{0.0f, 0.0f, 0.0f, 0.66f};
}  // namespace palette

// The progression screens' kit (panels, pictures, labels, buttons), with nodes that may also stand
// at the top of the scene and the ad panels' close control.
class Builder : public UiKit {
public:
    explicit Builder(Engine& e) : UiKit(e), e_(e) {}
    using UiKit::fill;
    using UiKit::node;

    SceneObject& node(const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 offset,
                      glm::vec2 size) {
        SceneObject& o = e_.createObject(name, parent);
        o.setLayer(kUiLayer);
        uiRect(o).place(anchor, offset, size);
        return o;
    }
    SceneObject& fill(const std::string& name, SceneObject* parent, float inset = 0.0f) {
        SceneObject& o = e_.createObject(name, parent);
        o.setLayer(kUiLayer);
        uiRect(o).stretch(inset, inset, inset, inset);
        return o;
    }
    // A round red control with a white X.
    Button& closeButton(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                        float d, Component* target, const std::string& operation);

private:
    Engine& e_;
};

}  // namespace kd::content::start
