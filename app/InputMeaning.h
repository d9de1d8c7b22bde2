#pragma once
// What a key or a game-controller button means to the game, before it reaches the engine.
// All but the window's own are the player's to choose (InputBindings); these are the defaults:
//   Space                      kick (a tap on the arena, never on a control)
//   Enter, a controller's A    press the focused button, or kick when no button has the focus
//   Esc, a controller's B      back out (Back: a close button, the fight's pause)
//   Tab / Shift+Tab, RB / LB   the next / previous button
//   arrows, d-pad              the nearest button that way
// and these are fixed: the left stick moves the focus as the d-pad does, keypad Enter presses and
// Android's back key backs out whatever is chosen, and F11 / Alt+Enter switch fullscreen (the
// window's own business).
#include <SDL.h>

#include <optional>

#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"

namespace kd {
class Engine;
}

namespace kd::app {

struct InputMeaning {
    enum class Intent { Kick, Activate, Command, ToggleFullscreen };
    Intent intent = Intent::Kick;
    UiCommand command = UiCommand::Next;  // for Command
    bool operator==(const InputMeaning&) const = default;
};

// A key going down; nothing for the keys the game does not answer and for held keys repeating,
// except the ones that move the focus.
std::optional<InputMeaning> keyMeaning(const SDL_KeyboardEvent& key, const InputBindings& bindings);

// A controller button going down.
std::optional<InputMeaning> padButtonMeaning(Uint8 button, const InputBindings& bindings);

// While the game waits for a key or button to choose: its name goes to the input instead of its
// meaning (true). Fullscreen's keys and repeats are not taken; Shift, Ctrl, Alt and the system key
// wait for the key pressed with them (Shift+Tab), and are taken alone when let go alone.
bool nameForChoice(const SDL_Event& ev, Engine& engine);

// Stored keys and buttons whose names this platform does not know go back to the defaults (one
// line each kind).
void checkStoredBindings(Engine& engine);

}  // namespace kd::app
