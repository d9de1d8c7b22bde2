/*
 * Turns mouse and touch events, and kicks asked for elsewhere, into presses, moves and releases of
 * the one pointer in the engine's input. PointerState carries what must survive between calls:
 * which device holds the pointer, and whether a kick is pending or pressed. applyMeaning() only
 * notes a kick; beginKickTap() presses it at the point freePoint() finds, and endKickTap() lets
 * go, so the two must stand on either side of a step.
 */
#include "app/PointerInput.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UiHitTester.h"
#include "engine/ui/UiPointerRouter.h"

namespace kd::app {

// Tries the centre, then eleven rings 4% of the shorter side apart: on 1000x500 they lie 20 units
// apart, out to 220. A zero-sized screen fails the bounds test at every point and gives nothing.
std::optional<glm::vec2> freePoint(Engine& engine) {
    const glm::vec2 size = engine.input().screenSize();
    std::vector<UiHit> hits;
    const glm::vec2 centre = size * 0.5f;
    for (int ring = 0; ring < 12; ++ring) {
        const float step = std::min(size.x, size.y) * 0.04f * float(ring);
        const int n = ring == 0 ? 1 : 8 * ring;
        for (int k = 0; k < n; ++k) {
            const float a = 6.2831853f * float(k) / float(n);
            const glm::vec2 p = centre + glm::vec2(std::cos(a), std::sin(a)) * step;
            if (p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y) continue;
            castRayAll(engine, p, hits);
            if (hits.empty()) return p;
        }
    }
    return std::nullopt;
}

void applyMeaning(Engine& engine, PointerState& ps, const InputMeaning& m) {
    switch (m.intent) {
        case InputMeaning::Intent::ToggleFullscreen:
            break;
        case InputMeaning::Intent::Kick:
            // Only a flag, so several kicks before the next step become one tap.
            ps.kickTap = true;
            break;
        case InputMeaning::Intent::Activate:
            if (const auto* events = engine.findFirstOfType<UiPointerRouter>();
                events && events->focusedButton())
                engine.input().command(UiCommand::Submit);
            else
                ps.kickTap = true;
            break;
        case InputMeaning::Intent::Command:
            engine.input().command(m.command);
            break;
    }
}

bool handlePointerEvent(const SDL_Event& ev, Engine& engine, PointerState& ps, bool deaf) {
    Input& in = engine.input();
    int winW = 1, winH = 1;
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports a touch as a mouse event; taking both would press twice for one
            // finger.
            if (deaf || ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT ||
                ps.fingerDown)
                break;
            ps.mouseDown = true;
            in.pressPointer({float(ev.button.x), float(ev.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            // Not stopped by `deaf`, so a held button can still end; a release whose press was
            // refused is dropped through `mouseDown`.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !ps.mouseDown)
                break;
            ps.mouseDown = false;
            in.movePointer({float(ev.button.x), float(ev.button.y)});
            in.releasePointer();
            break;
        case SDL_MOUSEMOTION:
            // A kick tap must stay on its free point until it is let go.
            if (deaf || ev.motion.which == SDL_TOUCH_MOUSEID || ps.fingerDown || ps.syntheticDown) break;
            in.movePointer({float(ev.motion.x), float(ev.motion.y)});
            break;
        case SDL_FINGERDOWN:
            if (deaf || ps.fingerDown || ps.mouseDown) break;  // only the first touch is the pointer
            ps.fingerDown = true;
            ps.finger = ev.tfinger.fingerId;
            SDL_GetWindowSize(SDL_GetWindowFromID(ev.tfinger.windowID), &winW, &winH);
            // Touch positions are fractions of the window: 0.5 across 800 units is 400.
            in.pressPointer({ev.tfinger.x * float(winW), ev.tfinger.y * float(winH)});
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (!ps.fingerDown || ev.tfinger.fingerId != ps.finger) break;
            SDL_GetWindowSize(SDL_GetWindowFromID(ev.tfinger.windowID), &winW, &winH);
            in.movePointer({ev.tfinger.x * float(winW), ev.tfinger.y * float(winH)});
            if (ev.type == SDL_FINGERUP) {
                ps.fingerDown = false;
                in.releasePointer();
            }
            break;
        default:
            return false;
    }
    return true;
}

void releasePointer(Engine& engine, PointerState& ps) {
    if (ps.mouseDown || ps.fingerDown) engine.input().releasePointer();
    ps.mouseDown = ps.fingerDown = false;
}

// A kick asked for during a real press stays pending until that press ends; one that finds no free
// point is dropped.
void beginKickTap(Engine& engine, PointerState& ps) {
    // A kick taps the arena, never a control.
    if (!ps.kickTap || ps.mouseDown || ps.fingerDown) return;
    if (const auto p = freePoint(engine)) {
        engine.input().pressPointer(*p);
        ps.syntheticDown = true;
    }
    ps.kickTap = false;
}

void endKickTap(Engine& engine, PointerState& ps) {
    if (!ps.syntheticDown) return;
    engine.input().releasePointer();
    ps.syntheticDown = false;
}

}  // namespace kd::app
