#pragma once
// Lists the interface graphics under a screen point: what a tap would touch. Sits on a canvas and
// tests the objects of that canvas; castRayAll() tests every canvas.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace kd {

class Graphic;
class Engine;

struct UiHit {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    int layer = 0;  // the physics layer of the graphic's object
};

class UiHitTester : public ComponentOf<UiHitTester> {
public:
    // Window pixels, origin top left. Every graphic under the point that is hit-testable, is
    // enabled, lies on an active object of this canvas and is not inside a UiGroup that lets
    // taps through, topmost first. `results` is cleared first. Nothing while this hitTester, or its
    // canvas, is switched off.
    void castRay(glm::vec2 screenPoint, std::vector<UiHit>& results) const;
    std::vector<UiHit> castRay(glm::vec2 screenPoint) const;
};

// The same over every canvas, topmost first.
void castRayAll(Engine& engine, glm::vec2 screenPoint, std::vector<UiHit>& results);

}  // namespace kd
