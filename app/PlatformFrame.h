#pragma once
// A platform's frame around the engine's steps, written once for the window and the page: the
// window's size read into the input, each due step with the pointer's kick tap around it, and the
// picture (the scene at the drawing quality, then the interface over it). What only one platform
// does (pausing, screenshots, the quit prompt, the page's statistics) stays with it.
#include <glm/glm.hpp>

#include "app/FrameLoop.h"
#include "app/GlApi.h"
#include "engine/render/RenderQuality.h"

struct SDL_Window;

namespace kd {
class Engine;
}

namespace kd::app {

class SceneRenderer;
class SceneTarget;
class UiRenderer;
struct PointerState;

struct ScreenSizes {
    glm::vec2 screen{1.0f};  // in the window's own units, as the input counts them
    glm::ivec2 drawable{1};  // in pixels
};

// The window's size and its pixels; the engine's input gets the former.
ScreenSizes readScreenSizes(SDL_Window* window, Engine& engine);

// One fixed step of the outer frame, the pointer's kick tap on the meter around it.
FrameOutcome stepWithTap(FrameLoop& loop, Engine& engine, PointerState& pointer);

// Draws a frame's picture into `output` (0: the window). A change of the drawing quality since the
// last picture is logged once.
class FramePainter {
public:
    FramePainter(SceneRenderer& scene, SceneTarget& target, UiRenderer& ui, DrawQuality start)
        : scene_(scene), target_(target), ui_(ui), drawn_(start) {}

    // The level the picture was drawn at.
    DrawQuality paint(Engine& engine, const ScreenSizes& sizes, GLuint output = 0);

private:
    SceneRenderer& scene_;
    SceneTarget& target_;
    UiRenderer& ui_;
    DrawQuality drawn_;
};

}  // namespace kd::app
