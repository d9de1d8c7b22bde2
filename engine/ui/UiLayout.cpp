/*
 * Turns a canvas into a flat list of elements whose matrices, boxes and inherited state are
 * already worked out, so that callers need not walk the tree again. The canvas's scale is found
 * first, then a frame for the whole window, and visit() descends from there, composing each
 * object's matrix onto its parent's. Inherited state travels by copying the parent's element,
 * which keeps siblings apart. An element is appended before its children, so list order is draw
 * order and walking it backwards gives the topmost first.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/access/Accessibility.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace kd {

namespace {

// glm matrices are column-major, so the third column holds the shift.
glm::mat3 translate2(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// The object's own frame inside its parent's: moved to its origin, turned about z, scaled.
glm::mat3 localFrame(const Transform& t, glm::vec2 originPosition, float fit = 1.0f) {
    // Only the turn of the x axis within the plane is kept; the rest of a 3D rotation has no
    // effect on the layout.
    const glm::vec3 x = t.rotationInParent() * glm::vec3(1, 0, 0);
    const float angle = std::atan2(x.y, x.x);
    const float c = std::cos(angle), s = std::sin(angle);
    glm::mat3 r(1.0f);
    r[0] = glm::vec3(c, s, 0);
    r[1] = glm::vec3(-s, c, 0);
    glm::mat3 sc(1.0f);
    sc[0][0] = t.scaleInParent().x * fit;
    sc[1][1] = t.scaleInParent().y * fit;
    return translate2(originPosition) * r * sc;
}

glm::vec2 apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

// All four corners are mapped because a turn or the canvas's y flip can make any of them the
// extreme one.
UiBox screenBounds(const glm::mat3& m, const UiBox& b) {
    const glm::vec2 c[4] = {apply(m, b.min), apply(m, {b.max.x, b.min.y}), apply(m, b.max),
                            apply(m, {b.min.x, b.max.y})};
    UiBox out{c[0], c[0]};
    for (const auto& p : c) {
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

UiBox intersect(const UiBox& a, const UiBox& b) {
    UiBox r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    // Boxes that do not meet would come out inverted; they become an empty box instead. Spans 0 to
    // 10 and 20 to 30 give 20 to 20.
    r.max = glm::max(r.max, r.min);
    return r;
}

// The arrangement an object takes, or nullptr for its own wide one.
const Placement* placementOf(const UiRect& r, bool upright, bool larger) {
    // Larger upright falls back to plain upright. An upright canvas never takes the wide `larger`
    // arrangement, even when the object has no upright one.
    if (upright && larger && r.largerUpright) return &*r.largerUpright;
    if (upright) return r.upright ? &*r.upright : nullptr;
    if (larger && r.larger) return &*r.larger;
    return nullptr;
}

bool isAncestorOf(const SceneObject& a, const SceneObject& o) {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (p == &a) return true;
    return false;
}

// `only` (when set) narrows the walk to the path down to that object and everything below it.
void visit(SceneObject& o, const UiElement& parent, float interfaceScale, std::vector<UiElement>& out,
           const SceneObject* only) {
    if (!o.isOn()) return;
    // Until `only` is reached, just its ancestors pass. Clearing it on arrival lets everything
    // below through.
    if (only && &o != only && !isAncestorOf(o, *only)) return;
    if (&o == only) only = nullptr;
    if (const Canvas* c = o.findComponent<Canvas>(); c && !c->enabled()) return;

    UiElement e = parent;
    e.object = &o;
    const Transform& t = o.transform();
    const glm::vec2 local(t.positionInParent());
    const UiRect* r = o.findComponent<UiRect>();
    if (r) {
        // A backdrop reaches the parent's whole rectangle; the rest keeps to its inner one.
        const UiBox& p = r->toScreenEdges ? parent.rect : parent.inner;
        const Placement* up = placementOf(*r, parent.upright, interfaceScale > 1.0f);
        const glm::vec2 anchorLow = up ? up->anchorLow : r->anchorLow;
        const glm::vec2 anchorHigh = up ? up->anchorHigh : r->anchorHigh;
        const glm::vec2 originAt = up ? up->origin : r->origin;
        // With a parent span of 0 to 1000, anchors 0.25 and 0.75 and a size of -20, the ends are
        // 250 and 750 and the width 480. An origin of 0.5 then sits at 500, and the rectangle runs
        // from -240 to 240 about it.
        const glm::vec2 a0 = p.min + p.size() * anchorLow;
        const glm::vec2 a1 = p.min + p.size() * anchorHigh;
        const glm::vec2 size = (a1 - a0) + (up ? up->size : r->size);
        const glm::vec2 origin = a0 + (a1 - a0) * originAt + local + (up ? up->shift : glm::vec2(0.0f));
        float fit = up ? up->scale : 1.0f;
        // Shrinks but never enlarges: 400 units drawn into 300 of room gives 0.75. The factor goes
        // into the matrix, so the rectangle keeps its size in its own units and the children
        // shrink along with it.
        if (r->keepInside && size.x > 0.0f && size.y > 0.0f) {
            const glm::vec2 room = p.size() - 2.0f * r->insideMargin;
            const glm::vec2 drawn = size * fit;
            fit *= std::clamp(std::min(room.x / drawn.x, room.y / drawn.y), 0.0f, 1.0f);
        }
        e.toScreen = parent.toScreen * localFrame(t, origin, fit);
        e.rect = UiBox{-size * originAt, size * (glm::vec2(1.0f) - originAt)};
    } else {
        // Without a UiRect the object passes on its parent's inner rectangle, moved, turned and
        // scaled by its own transform.
        e.toScreen = parent.toScreen * localFrame(t, local);
        e.rect = parent.inner;
    }
    e.inner = e.rect;
    // A frame scaled to nothing has no inverse, so its inner rectangle stays the whole one.
    if (r && r->toScreenEdges && std::abs(glm::determinant(e.toScreen)) > 1e-12f) {
        // Its children keep to the safe part of it.
        const glm::mat3 back = glm::inverse(e.toScreen);
        // The safe area has y down and the frame usually y up, so the mapped corners must be
        // sorted again before use.
        const glm::vec2 c0 = apply(back, e.safeArea.min), c1 = apply(back, e.safeArea.max);
        const UiBox safe{glm::min(c0, c1), glm::max(c0, c1)};
        e.inner = intersect(e.rect, safe);
    }
    // Square root of the area scale, so a turn does not change it and uneven scales are averaged:
    // 2 by 0.5 gives 1.
    e.unitsToPixels =
        std::sqrt(std::abs(e.toScreen[0][0] * e.toScreen[1][1] - e.toScreen[0][1] * e.toScreen[1][0]));

    // Groups on the object itself count too. Opacity multiplies, while a flag once switched off
    // stays off for everything below.
    for (const UiGroup* g : o.findComponents<UiGroup>()) {
        if (!g->enabled()) continue;
        e.alpha *= g->alpha;
        e.interactable = e.interactable && g->interactable;
        e.hitTestable = e.hitTestable && g->hitTestable;
    }
    // Must follow the groups, since a group can make the button unusable. Grey takes precedence
    // over the pressed tint.
    if (const Button* b = o.findComponent<Button>(); b && b->enabled()) {
        if (!b->interactable || !e.interactable)
            e.greyed = true;
        else if (b->held())
            e.tint *= b->pressedTint;
    }
    out.push_back(e);

    UiElement forChildren = e;
    // The element is already stored, so a mask clips its children and not itself. Nested masks
    // narrow the clip, which is an upright box on screen even when the mask is turned.
    if (const UiMask* m = o.findComponent<UiMask>(); m && m->enabled()) {
        const UiBox mine = screenBounds(e.toScreen, e.rect);
        forChildren.clip = e.clipped ? intersect(e.clip, mine) : mine;
        forChildren.clipped = true;
    }
    for (SceneObject* ch : o.children())
        if (!ch->destroyed()) visit(*ch, forChildren, interfaceScale, out, only);
}

}  // namespace

UiElement UiElement::canvasFrame(glm::vec2 screenSize, float scale, glm::vec4 safeInsets) {
    UiElement e;
    e.toScreen = glm::mat3(1.0f);
    e.toScreen[0][0] = scale;
    // Flips y: at scale 2 on a window 720 high, y 0 lands on pixel 720 and y 360 on pixel 0.
    e.toScreen[1][1] = -scale;
    e.toScreen[2] = glm::vec3(0.0f, screenSize.y, 1.0f);
    e.rect = UiBox{glm::vec2(0.0f), screenSize / scale};
    // Insets are left, top, right, bottom; the frame's y goes up from the bottom.
    e.inner = UiBox{glm::vec2(safeInsets.x, safeInsets.w) / scale,
                    (screenSize - glm::vec2(safeInsets.z, safeInsets.y)) / scale};
    // Insets wider than the window leave an empty rectangle, not an inverted one.
    e.inner.max = glm::max(e.inner.max, e.inner.min);
    // Here y runs down, so the top inset belongs to the minimum. With a top inset of 40, a height
    // of 720 and scale 1, this spans 40 to 720 while the inner rectangle spans 0 to 680.
    e.safeArea = UiBox{
        glm::vec2(safeInsets.x, safeInsets.y),
        glm::max(screenSize - glm::vec2(safeInsets.z, safeInsets.w), glm::vec2(safeInsets.x, safeInsets.y))};
    e.unitsToPixels = scale;
    return e;
}

UiBox UiElement::screenBox() const {
    const glm::vec2 c[4] = {glm::vec2(toScreen * glm::vec3(rect.min, 1.0f)),
                            glm::vec2(toScreen * glm::vec3(rect.max.x, rect.min.y, 1.0f)),
                            glm::vec2(toScreen * glm::vec3(rect.max, 1.0f)),
                            glm::vec2(toScreen * glm::vec3(rect.min.x, rect.max.y, 1.0f))};
    UiBox b{c[0], c[0]};
    for (const glm::vec2& p : c) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// Needs a matrix that can be inverted; hits() checks that before calling.
glm::vec2 UiElement::toLocal(glm::vec2 screenPoint) const {
    return apply(glm::inverse(toScreen), screenPoint);
}

bool UiElement::hits(glm::vec2 screenPoint) const {
    if (clipped && !clip.contains(screenPoint)) return false;
    if (std::abs(glm::determinant(toScreen)) < 1e-12f) return false;  // scaled to nothing
    return rect.contains(toLocal(screenPoint));
}

bool laidOutUpright(const Canvas& canvas, glm::vec2 screenSize) {
    const auto* s = canvas.object().findComponent<CanvasFit>();
    return isUpright(screenSize) && s && s->enabled() && s->uprightResolution;
}

float canvasScale(const Canvas& canvas, glm::vec2 screenSize, glm::vec4 safeInsets) {
    glm::vec2 ref(1280.0f, 720.0f);
    // Dereferencing the upright resolution relies on laidOutUpright() having found it set.
    if (const auto* s = canvas.object().findComponent<CanvasFit>(); s && s->enabled())
        ref = laidOutUpright(canvas, screenSize) ? *s->uprightResolution : s->designSize;
    const glm::vec2 room = screenSize - glm::vec2(safeInsets.x + safeInsets.z, safeInsets.y + safeInsets.w);
    // canvasFrame() divides by the scale, so an empty reference or no room gives 1.
    if (ref.x <= 0.0f || ref.y <= 0.0f || room.x <= 0.0f || room.y <= 0.0f) return 1.0f;
    // The smaller ratio lets the whole reference fit: 1920 by 1200 over 1280 by 720 gives 1.5, not
    // 1.67, before the interface scale.
    return std::min(room.x / ref.x, room.y / ref.y) * Accessibility::interfaceScaleOf(canvas.engine());
}

void layoutCanvas(const Canvas& canvas, glm::vec2 screenSize, std::vector<UiElement>& out) {
    layoutCanvasPart(canvas, screenSize, nullptr, out);
}

void layoutCanvasPart(const Canvas& canvas, glm::vec2 screenSize, const SceneObject* only,
                      std::vector<UiElement>& out) {
    // Cleared before the early return, so a reused list never keeps elements of a canvas that is
    // off.
    out.clear();
    SceneObject& root = canvas.object();
    if (!canvas.enabled() || !root.activeInTree()) return;
    const glm::vec4 insets = root.engine().input().safeInsets();
    const float s = canvasScale(canvas, screenSize, insets);
    // The canvas's frame: reference units from the bottom-left corner, y up.
    UiElement e = UiElement::canvasFrame(screenSize, s, insets);
    e.upright = laidOutUpright(canvas, screenSize);
    e.object = &root;
    e.canvas = &canvas;
    // The root does not pass through visit(), so its groups and mask are applied here. Its frame
    // comes from the window alone, not from its transform.
    for (const UiGroup* g : root.findComponents<UiGroup>()) {
        if (!g->enabled()) continue;
        e.alpha *= g->alpha;
        e.interactable = e.interactable && g->interactable;
        e.hitTestable = e.hitTestable && g->hitTestable;
    }
    out.push_back(e);
    UiElement forChildren = e;
    if (const UiMask* m = root.findComponent<UiMask>(); m && m->enabled()) {
        // Unlike a mask further down, one on the root clips to the inner rectangle, inside the
        // safe insets.
        forChildren.clip = screenBounds(e.toScreen, e.inner);
        forChildren.clipped = true;
    }
    const float interfaceScale = Accessibility::interfaceScaleOf(canvas.engine());
    if (only == &root) only = nullptr;
    for (SceneObject* ch : root.children())
        if (!ch->destroyed()) visit(*ch, forChildren, interfaceScale, out, only);
}

// Keeps climbing after a match, so the outermost canvas wins.
Canvas* rootCanvasOf(const SceneObject& object) {
    Canvas* found = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->findComponent<Canvas>()) found = c;
    return found;
}

std::vector<Canvas*> rootCanvases(const Engine& engine) {
    // From the engine's list of canvases, not a walk over every object: a tap is tested against
    // the interface several times a frame, and an arena holds thousands of objects.
    std::vector<Canvas*> out;
    engine.collect(out);
    std::erase_if(out, [](const Canvas* c) {
        const SceneObject& o = c->object();
        if (o.destroyed() || o.findComponent<Canvas>() != c) return true;  // an object's first canvas only
        // A canvas below another is laid out as part of that one; listing it too would draw and
        // test it twice.
        for (const SceneObject* p = o.parent(); p; p = p->parent())
            if (p->findComponent<Canvas>()) return true;
        return false;
    });
    // Equal sort orders draw in scene order.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        // std::sort does not keep equal items in place, so the tie must be settled here.
        return a->object().creationOrder() < b->object().creationOrder();
    });
    return out;
}

}  // namespace kd
