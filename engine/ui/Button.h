#pragma once
// A control the player presses. The event system calls press() when the pointer goes down on it and
// click() when the pointer comes up over it again. A button that is not interactable (or sits below a
// non-interactable UiGroup) is drawn grey and does nothing.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace kd {

class Button final : public ComponentOf<Button> {
public:
    bool interactable = true;
    UiEvent onPress;  // pointer down on the button
    UiEvent onTap;    // pointer released over the button it went down on

    glm::vec4 pressedTint{0.82f, 0.82f, 0.82f, 1.0f};  // multiplies its graphics while held
    // The control that backs out of its panel (a close button, the pause button of a fight): the
    // Back command (Esc, a controller's B) clicks the topmost such control on screen.
    bool backsOut = false;

    // Both do nothing unless usable(); they return whether they ran the event.
    bool press();
    bool click();
    // Interactable, enabled, on an active object and under no non-interactable UiGroup.
    bool usable() const;
    bool held() const { return held_; }

    void remapRefs(const RefRemap& remap) override {
        onPress.remapRefs(remap);
        onTap.remapRefs(remap);
    }

protected:
    void onDisabled() override { held_ = false; }

private:
    friend class UiPointerRouter;
    bool held_ = false;
};

}  // namespace kd
