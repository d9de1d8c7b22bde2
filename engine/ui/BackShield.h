#pragma once
// A panel that keeps the Back command (Esc, a controller's B) to itself while it is shown. Back
// clicks the topmost close control on screen (Button::backsOut); a panel whose close control has
// not come up yet has none, and a Back that nothing answers may ask to quit the game. On such a
// panel Back does nothing: the player waits for its close control, and quits from the menu.
#include "engine/core/Component.h"

namespace kd {

class BackShield : public ComponentOf<BackShield> {};

}  // namespace kd
