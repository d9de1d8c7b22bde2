#include "engine/ui/UiHitTester.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"

namespace kd {

namespace {

bool isUnder(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// Appends the hits of one laid-out canvas, topmost first: later elements draw over earlier ones,
// and on one object later graphics over earlier ones.
void collect(const std::vector<UiElement>& elements, glm::vec2 p, const SceneObject* within,
             std::vector<UiHit>& results) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UiElement& e = *it;
        if (!e.hitTestable) continue;
        if (within && !isUnder(e.object, *within)) continue;
        const auto graphics = e.object->findComponents<Graphic>();
        bool tested = false, inside = false;
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!(*g)->enabled() || !(*g)->hitTestable) continue;
            if (!tested) {
                inside = e.hits(p);
                tested = true;
            }
            if (inside) results.push_back(UiHit{*g, e.object, e.object->layer()});
        }
    }
}

}  // namespace

void UiHitTester::castRay(glm::vec2 screenPoint, std::vector<UiHit>& results) const {
    results.clear();
    if (!enabledInTree()) return;
    const Canvas* root = rootCanvasOf(object());
    if (!root) return;
    std::vector<UiElement> elements;
    layoutCanvas(*root, engine().input().screenSize(), elements);
    // A hitTester on a canvas inside another canvas tests only its own part of the layout.
    collect(elements, screenPoint, &root->object() == &object() ? nullptr : &object(), results);
}

std::vector<UiHit> UiHitTester::castRay(glm::vec2 screenPoint) const {
    std::vector<UiHit> r;
    castRay(screenPoint, r);
    return r;
}

void castRayAll(Engine& engine, glm::vec2 screenPoint, std::vector<UiHit>& results) {
    results.clear();
    const auto canvases = rootCanvases(engine);
    std::vector<UiElement> elements;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        layoutCanvas(**it, engine.input().screenSize(), elements);
        collect(elements, screenPoint, nullptr, results);
    }
}

}  // namespace kd
