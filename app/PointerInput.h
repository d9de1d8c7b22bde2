#pragma once
// SDL's mouse, touch and key events as the engine's one pointer, shared by the desktop window and
// the browser page: the first finger (or the left button) is the pointer; Space taps the arena at
// a point free of interface controls, pressed before a step and let go after it.
#include <SDL.h>

#include <glm/vec2.hpp>
#include <optional>

namespace kd {
class Engine;
}

namespace kd::app {

struct PointerState {
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    bool mouseDown = false;
    bool syntheticDown = false;  // a Space or autoplay tap, released after the frame
    bool spaceTap = false;       // Space was pressed; kept until a step takes it
};

// A tap that lands on no interface control: the centre of the screen, or the nearest free point
// on a coarse grid around it.
std::optional<glm::vec2> freePoint(Engine& engine);

// One SDL event into the engine's input (Escape and closing the window ask the engine to quit).
void handleEvent(const SDL_Event& ev, Engine& engine, PointerState& ps);

// Before a step: a pending Space tap presses the pointer at a free point.
void beginSpaceTap(Engine& engine, PointerState& ps);
// After the step: lets go of that press.
void endSpaceTap(Engine& engine, PointerState& ps);

}  // namespace kd::app
