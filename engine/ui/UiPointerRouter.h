#pragma once
// Delivers the primary pointer (kd::Input) to buttons, once per frame in its per-frame update.
// When the pointer goes down, the topmost graphic under it decides: its nearest Button (on it or
// above it) is pressed, if usable; a press beside a small button, inside its touch box, presses it
// when only what it sits on lies there (buttonAt). A graphic with no button (a panel) takes the press and
// nothing happens, so a popup shields the buttons under it. When the pointer comes up over the button it went
// down on, that button is clicked. A press and release within one frame is a click too.
//
// It also answers the interface commands of keys and game controllers (kd::UiCommand). The focus
// moves through the buttons on screen that could be tapped now: usable, and the topmost thing at
// their own centre (a popup's shade hides the buttons below it). Next and Previous go in reading
// order (rows from the top, each from the left) and wrap; Up, Down, Left and Right go to the
// nearest button that way (with no focus yet, Next, Down and Right take the first button, the
// others the last). Submit presses and clicks the focused button. Back clicks the topmost
// such button marked `backsOut`; with none, it is unanswered unless a BackShield is shown. A
// pointer press drops the focus; so does a button that stops being one of those on screen.
//
// A tap is for the screen it was aimed at: a press that comes within a double tap's time of the
// last tap's end presses only a button that was on screen when that tap ended. The second tap of
// a double tap (or click) on a control that opens another screen never presses what the new
// screen puts under the finger; nor does a tap on something laid over the game (the page's cover).
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/UiLayout.h"

namespace kd {

class Button;

// The least a control's touch box spans each way, in the input's screen units (CSS px in the page):
// a button drawn smaller (a small screen held sideways) still takes a thumb's press on the space
// around it, kept inside the screen's safe part.
inline constexpr float kLeastTouch = 44.0f;

// A button the focus can go to, where it is on screen.
struct NavigableButton {
    Button* button = nullptr;
    UiBox box;  // window pixels, as drawn
    glm::vec2 centre{0.0f};
    UiBox touch;  // where a press takes it: the box grown to kLeastTouch where it is smaller
};

// The buttons the focus can go to now, in draw order (the topmost last).
std::vector<NavigableButton> navigableButtons(Engine& engine);

// The button a press at this point goes to, if any: the one whose drawing is topmost there, or
// else the one beside it.
Button* buttonAt(Engine& engine, glm::vec2 screenPoint);
// Beside the drawings: the nearest button whose touch box holds the point, when nothing lies
// there but what that button sits on.
Button* buttonBeside(Engine& engine, glm::vec2 screenPoint);

// How soon after a tap a press counts as the second tap of a double tap (seconds of unscaled game
// time).
inline constexpr double kDoubleTapSeconds = 0.35;

// A tap that something laid over the game took for itself (the page's "Tap to play" cover) has
// just ended: a press within a double tap's time presses no button.
void noteTapTakenAbove(Engine& engine);

class UiPointerRouter : public ComponentOf<UiPointerRouter> {
public:
    Button* heldButton() const { return held_.get(); }
    // The button the keys and the controller act on; null when none has the focus.
    Button* focusedButton() const { return focused_.get(); }
    // The last frame had a Back command that found no button to click.
    bool backUnanswered() const { return backUnanswered_; }

protected:
    void onFrame() override;
    void onDisabled() override;

private:
    void answer(UiCommand command);

    Ref<Button> held_;
    Ref<Button> focused_;
    bool wasHeld_ = false;
    bool backUnanswered_ = false;
};

}  // namespace kd
