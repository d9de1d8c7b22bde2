/*
 * Carries out the parts of a frame around SDL and OpenGL: reading the window's sizes, stepping the
 * game with the pointer's tap, and painting the scene with the interface over it.
 */
#include "app/PlatformFrame.h"

#include <SDL.h>

#include <string>

#include "app/FramePacer.h"
#include "app/FrameTargets.h"
#include "app/PointerInput.h"
#include "app/SceneRenderer.h"
#include "app/UiRenderer.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace kd::app {

ScreenSizes readScreenSizes(SDL_Window* window, Engine& engine) {
    int w = 1, h = 1;
    ScreenSizes s;
    SDL_GetWindowSize(window, &w, &h);
    // On a dense screen the two sizes differ, say 800x600 units and 1600x1200 pixels; the input
    // gets the units, in which SDL reports the mouse.
    SDL_GL_GetDrawableSize(window, &s.drawable.x, &s.drawable.y);
    s.screen = {float(w), float(h)};
    engine.input().setScreenSize(s.screen);
    return s;
}

FrameOutcome stepWithTap(FrameLoop& loop, Engine& engine, PointerState& pointer) {
    beginKickTap(engine, pointer);
    // The outcome is held so that the tap is ended after exactly one fixed step.
    const FrameOutcome outcome = loop.step(float(FramePacer::kStep));
    endKickTap(engine, pointer);
    return outcome;
}

DrawQuality FramePainter::paint(Engine& engine, const ScreenSizes& sizes, GLuint output) {
    const DrawQuality level = RenderQuality::of(engine).level();
    if (level != drawn_) {
        log::info(std::string("Drawing quality now ") + drawQualityName(level));
        drawn_ = level;
    }
    scene_.render(engine, target_.begin(level, sizes.drawable, output), level);
    // Handed to the driver now: a software rasterizer draws the scene on its other threads while
    // this one lays out the interface.
    glFlush();
    // Binds the output, so the interface must be drawn after it.
    target_.finish();
    ui_.render(engine, sizes.screen, sizes.drawable);
    return level;
}

}  // namespace kd::app
