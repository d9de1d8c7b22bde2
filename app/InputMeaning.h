#pragma once
// What a key or a game-controller button means to the game, before it reaches the engine.
//   Space                      kick (a tap on the arena, never on a control)
//   Enter, a controller's A    press the focused button, or kick when no button has the focus
//   Esc, a controller's B      back out (Back: a close button, the fight's pause)
//   Tab / Shift+Tab            the next / previous button
//   arrows, d-pad, left stick  the nearest button that way
//   F11, Alt+Enter             fullscreen on and off (the window's own business)
#include <SDL.h>

#include <optional>

#include "engine/input/Input.h"

namespace kd::app {

struct InputMeaning {
    enum class Intent { Kick, Activate, Command, ToggleFullscreen };
    Intent intent = Intent::Kick;
    UiCommand command = UiCommand::Next;  // for Command
    bool operator==(const InputMeaning&) const = default;
};

// A key going down; nothing for the keys the game does not answer and for held keys repeating,
// except the ones that move the focus.
std::optional<InputMeaning> keyMeaning(const SDL_KeyboardEvent& key);

// A controller button going down.
std::optional<InputMeaning> padButtonMeaning(Uint8 button);

}  // namespace kd::app
