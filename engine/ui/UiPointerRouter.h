#pragma once
// Delivers the primary pointer (kd::Input) to buttons, once per frame in its per-frame update.
// When the pointer goes down, the topmost graphic under it decides: its nearest Button (on it or
// above it) is pressed, if usable. A graphic with no button (a panel) takes the press and nothing
// happens, so a popup shields the buttons under it. When the pointer comes up over the button it
// went down on, that button is clicked. A press and release within one frame is a click too.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {

class Button;

class UiPointerRouter : public ComponentOf<UiPointerRouter> {
public:
    Button* heldButton() const { return held_.get(); }

protected:
    void update() override;
    void onDisable() override;

private:
    Ref<Button> held_;
    bool wasHeld_ = false;
};

}  // namespace kd
