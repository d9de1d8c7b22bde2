#pragma once
// SDL's mouse and touch events as the engine's one pointer, shared by the desktop window and the
// browser page: the first finger (or the left button) is the pointer. A kick of a key, a button or
// the bot taps the arena at a point free of interface controls, pressed before a step and let go
// after it.
#include <SDL.h>

#include <glm/vec2.hpp>
#include <optional>

#include "app/InputMeaning.h"

namespace kd {
class Engine;
}

namespace kd::app {

struct PointerState {
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    bool mouseDown = false;
    bool syntheticDown = false;  // a kick tap, released after the frame
    bool kickTap = false;        // a kick was asked for; kept until a step takes it
};

// A tap that lands on no interface control: the centre of the screen, or the nearest free point
// on a coarse grid around it.
std::optional<glm::vec2> freePoint(Engine& engine);

// A mouse or touch event into the engine's input; false for any other event. While `deaf` (a paused
// window) presses and moves do nothing, but a press in progress may still end.
bool handlePointerEvent(const SDL_Event& ev, Engine& engine, PointerState& ps, bool deaf);

// Ends a press in progress (the window lost the focus: it must not come back as a held pointer).
void releasePointer(Engine& engine, PointerState& ps);

// Before a step: a pending kick presses the pointer at a free point.
void beginKickTap(Engine& engine, PointerState& ps);
// After the step: lets go of that press.
void endKickTap(Engine& engine, PointerState& ps);

// What a key or a button asked the game for: a kick taps the arena; Enter and A press the focused
// button, or kick when none is focused; a command goes to the interface. Fullscreen is the window's
// own business and does nothing here.
void applyMeaning(Engine& engine, PointerState& ps, const InputMeaning& m);

}  // namespace kd::app
