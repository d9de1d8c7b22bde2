#include "engine/ui/UiPointerRouter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineValue.h"
#include "engine/ui/BackShield.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiHitTester.h"

namespace kd {

namespace {

// The screen as the last tap left it. It outlives the scene: the tap that ends on one scene's
// button may switch in the next.
struct LastTap {
    double endedAt = -1.0e9;  // unscaled game time
    std::vector<Ref<Button>> onScreen;
};
EngineValue<LastTap> lastTap;

// The button that the topmost graphic under the point belongs to, if any.
Button* buttonUnder(Engine& engine, glm::vec2 p) {
    std::vector<UiHit> hits;
    castRayAll(engine, p, hits);
    if (hits.empty()) return nullptr;
    for (SceneObject* o = hits.front().object; o; o = o->parent())
        if (Button* b = o->findComponent<Button>(); b && b->enabled()) return b;
    return nullptr;
}

bool isAbove(const SceneObject* ancestor, const SceneObject& o) {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

float distance(const UiBox& b, glm::vec2 p) {
    const glm::vec2 d = glm::max(glm::max(b.min - p, p - b.max), glm::vec2(0.0f));
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// The box grown about its middle to the least touch, then kept inside the safe part of the screen.
UiBox touchBox(const UiBox& box, const UiBox& safe) {
    const glm::vec2 centre = (box.min + box.max) * 0.5f;
    const glm::vec2 half = glm::max(box.size(), glm::vec2(kLeastTouch)) * 0.5f;
    UiBox t{centre - half, centre + half};
    t.min = glm::max(t.min, glm::min(safe.min, box.min));
    t.max = glm::min(t.max, glm::max(safe.max, box.max));
    return t;
}

// Reading order: rows from the top (buttons whose centres lie within half the smaller height of
// each other share a row), each row from the left.
void sortReadingOrder(std::vector<NavigableButton>& v) {
    std::stable_sort(v.begin(), v.end(), [](const NavigableButton& a, const NavigableButton& b) {
        return a.centre.y < b.centre.y;
    });
    for (std::size_t i = 0; i < v.size();) {
        std::size_t j = i + 1;
        const float rowTop = v[i].centre.y, rowHalf = v[i].box.size().y * 0.5f;
        while (j < v.size() && v[j].centre.y - rowTop <= std::min(rowHalf, v[j].box.size().y * 0.5f)) ++j;
        std::stable_sort(
            v.begin() + std::ptrdiff_t(i), v.begin() + std::ptrdiff_t(j),
            [](const NavigableButton& a, const NavigableButton& b) { return a.centre.x < b.centre.x; });
        i = j;
    }
}

// The nearest button from `from` in direction `dir` (window pixels, y down), at most twice as far
// off the line as along it (a row of buttons below is "down" from one above their middle); the
// distance counts more the steeper the way to it.
Button* nearestToward(const std::vector<NavigableButton>& v, const NavigableButton& from, glm::vec2 dir) {
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const NavigableButton& n : v) {
        if (n.button == from.button) continue;
        const glm::vec2 d = n.centre - from.centre;
        const float along = d.x * dir.x + d.y * dir.y;
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        if (along <= 1.0f || across > 2.0f * along) continue;
        const float score = std::sqrt(along * along + across * across) * (1.0f + across / along);
        if (score < bestScore) {
            bestScore = score;
            best = n.button;
        }
    }
    return best;
}

}  // namespace

namespace {

// Usable buttons laid out with their centre on screen, before asking what covers them.
std::vector<NavigableButton> candidates(Engine& engine) {
    std::vector<NavigableButton> out;
    const glm::vec2 screen = engine.input().screenSize();
    std::vector<UiElement> elements;
    for (Canvas* canvas : rootCanvases(engine)) {
        layoutCanvas(*canvas, screen, elements);
        for (const UiElement& e : elements) {
            Button* b = e.object->findComponent<Button>();
            if (!b || !b->enabled() || !b->usable() || !e.interactable) continue;
            const UiBox box = e.screenBox();
            if (box.size().x < 1.0f || box.size().y < 1.0f) continue;
            const glm::vec2 centre = (box.min + box.max) * 0.5f;
            if (centre.x < 0.0f || centre.y < 0.0f || centre.x >= screen.x || centre.y >= screen.y) continue;
            out.push_back({b, box, centre, touchBox(box, e.safeArea)});
        }
    }
    return out;
}

// What a tap at its centre would reach.
bool reachable(Engine& engine, const NavigableButton& n) {
    return buttonUnder(engine, n.centre) == n.button;
}

}  // namespace

std::vector<NavigableButton> navigableButtons(Engine& engine) {
    std::vector<NavigableButton> out = candidates(engine);
    std::erase_if(out, [&](const NavigableButton& n) { return !reachable(engine, n); });
    return out;
}

Button* buttonAt(Engine& engine, glm::vec2 p) {
    if (Button* drawn = buttonUnder(engine, p)) return drawn;
    return buttonBeside(engine, p);
}

Button* buttonBeside(Engine& engine, glm::vec2 p) {
    std::vector<UiHit> hits;
    castRayAll(engine, p, hits);
    // Taken when nothing lies there but what the button sits on.
    Button* best = nullptr;
    float bestDistance = 0.0f;
    for (const NavigableButton& n : navigableButtons(engine)) {
        if (!n.touch.contains(p) || n.box.contains(p)) continue;
        if (!hits.empty() && !isAbove(hits.front().object, n.button->object())) continue;
        const float d = distance(n.box, p);
        if (!best || d < bestDistance) {
            best = n.button;
            bestDistance = d;
        }
    }
    return best;
}

void UiPointerRouter::onFrame() {
    const Input& in = engine().input();
    const bool down = in.pointerWentDown();
    const bool held = in.pointerHeld();
    const glm::vec2 p = in.pointerPosition();

    const double now = engine().clock().realTimePrecise();
    if (down) {
        focused_ = nullptr;  // the pointer took over
        if (Button* old = held_.get()) old->held_ = false;
        held_ = nullptr;
        Button* target = buttonAt(engine(), p);
        const LastTap& last = lastTap.get();
        if (target && now - last.endedAt < kDoubleTapSeconds &&
            std::none_of(last.onScreen.begin(), last.onScreen.end(),
                         [&](const Ref<Button>& b) { return b.get() == target; }))
            target = nullptr;  // aimed at the screen before this one
        if (target && target->usable()) {
            held_ = target;
            target->held_ = true;
            target->press();
        }
    }
    // Released since the last frame, or pressed and released within this one.
    if (!held && (wasHeld_ || down)) {
        // What the player saw as the tap ended, before its click changes the screen.
        LastTap& last = lastTap.get();
        last.endedAt = now;
        last.onScreen.clear();
        for (const NavigableButton& n : navigableButtons(engine())) last.onScreen.emplace_back(n.button);
        if (Button* b = held_.get()) {
            b->held_ = false;
            held_ = nullptr;
            if (buttonAt(engine(), p) == b) b->click();
        }
    }
    wasHeld_ = held;

    backUnanswered_ = false;
    // A copy: a command's click may change the scene, not the input.
    const std::vector<UiCommand> commands = in.commands();
    for (UiCommand c : commands) answer(c);
    // A focused button that has gone from the screen (hidden, covered, switched off) loses the focus.
    if (Button* f = focused_.get()) {
        bool still = false;
        for (const NavigableButton& n : candidates(engine()))
            if (n.button == f) still = reachable(engine(), n);
        if (!still) focused_ = nullptr;
    }
}

void UiPointerRouter::answer(UiCommand command) {
    std::vector<NavigableButton> onScreen = navigableButtons(engine());
    if (command == UiCommand::Back) {
        for (auto it = onScreen.rbegin(); it != onScreen.rend(); ++it)
            if (it->button->backsOut) {
                it->button->press();
                it->button->click();
                return;
            }
        std::vector<BackShield*> shields;
        engine().collect(shields);
        backUnanswered_ = shields.empty();
        return;
    }
    if (command == UiCommand::Submit) {
        if (Button* f = focused_.get()) {
            f->press();
            f->click();
        }
        return;
    }
    if (onScreen.empty()) return;
    sortReadingOrder(onScreen);
    const std::vector<NavigableButton>& order = onScreen;
    const auto current = std::find_if(order.begin(), order.end(),
                                      [&](const NavigableButton& n) { return n.button == focused_.get(); });
    const bool forward =
        command == UiCommand::Next || command == UiCommand::Down || command == UiCommand::Right;
    if (current == order.end()) {
        focused_ = forward ? order.front().button : order.back().button;
        return;
    }
    switch (command) {
        case UiCommand::Next:
            focused_ = std::next(current) == order.end() ? order.front().button : std::next(current)->button;
            break;
        case UiCommand::Previous:
            focused_ = current == order.begin() ? order.back().button : std::prev(current)->button;
            break;
        default: {
            const glm::vec2 dir = command == UiCommand::Up     ? glm::vec2(0, -1)
                                  : command == UiCommand::Down ? glm::vec2(0, 1)
                                  : command == UiCommand::Left ? glm::vec2(-1, 0)
                                                               : glm::vec2(1, 0);
            if (Button* b = nearestToward(order, *current, dir)) focused_ = b;
            break;
        }
    }
}

void noteTapTakenAbove(Engine& engine) {
    LastTap& last = lastTap.get();  // the running engine's: the page has the one
    last.endedAt = engine.clock().realTimePrecise();
    last.onScreen.clear();
}

void UiPointerRouter::onDisabled() {
    if (Button* b = held_.get()) b->held_ = false;
    held_ = nullptr;
    focused_ = nullptr;
    wasHeld_ = false;
}

}  // namespace kd
