#pragma once
// What the screen offers a player right now, as one JSON object: the scene, every control that a
// tap at its middle would press (nothing lies over it) with its middle (x, y) and its touch box
// (left, top, w, h; the engine's screen units, which are the page's CSS pixels), the screen's
// safe-area insets and whether it is laid out upright, a point that holds no control, whether the
// player's kick meter is up, where its pin is and which way it moves, and which result screen
// shows. The page's console reads it (kickduel.screen()), and so does the web test, which then
// taps like a person would.
#include <string>

namespace kd {
class Engine;
}

namespace kd::app {

std::string screenReport(Engine& engine);

}  // namespace kd::app
