#include "engine/ui/UiPointerRouter.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiHitTester.h"

namespace kd {

namespace {

// The button that the topmost graphic under the point belongs to, if any.
Button* buttonUnder(Engine& engine, glm::vec2 p) {
    std::vector<UiHit> hits;
    raycastAll(engine, p, hits);
    if (hits.empty()) return nullptr;
    for (SceneObject* o = hits.front().object; o; o = o->parent())
        if (Button* b = o->getComponent<Button>(); b && b->enabled()) return b;
    return nullptr;
}

}  // namespace

void UiPointerRouter::update() {
    const Input& in = engine().input();
    const bool down = in.pointerWentDown();
    const bool held = in.pointerHeld();
    const glm::vec2 p = in.pointerPosition();

    if (down) {
        if (Button* old = held_.get()) old->held_ = false;
        held_ = nullptr;
        Button* target = buttonUnder(engine(), p);
        if (target && target->usable()) {
            held_ = target;
            target->held_ = true;
            target->press();
        }
    }
    // Released since the last frame, or pressed and released within this one.
    if (!held && (wasHeld_ || down)) {
        if (Button* b = held_.get()) {
            b->held_ = false;
            held_ = nullptr;
            if (buttonUnder(engine(), p) == b) b->click();
        }
    }
    wasHeld_ = held;
}

void UiPointerRouter::onDisable() {
    if (Button* b = held_.get()) b->held_ = false;
    held_ = nullptr;
    wasHeld_ = false;
}

}  // namespace kd
