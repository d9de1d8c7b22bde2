/*
 * Writes the anchors, origin and size that place an object in its parent, while the offset goes
 * into the object's transform. The other arrangements are kept as Placements whose shift is
 * measured from that local position, so place() or stretch() has to run first.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/SceneObject.h"

namespace kd {

void UiRect::place(glm::vec2 anchor, glm::vec2 offset, glm::vec2 sz) {
    anchorLow = anchorHigh = origin = anchor;
    size = sz;
    setAnchoredPosition(offset);
}

void UiRect::stretch(float left, float bottom, float right, float top) {
    anchorLow = glm::vec2(0.0f);
    anchorHigh = glm::vec2(1.0f);
    origin = glm::vec2(0.5f);
    // The margins come off the parent's span: in a parent 200 wide, left 10 and right 30 give size
    // -40, a width of 160. The centre then moves by (10 - 30) / 2 = -10, which puts the edges at
    // 10 and 170.
    size = glm::vec2(-(left + right), -(bottom + top));
    setAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

void UiRect::placeUpright(glm::vec2 anchor, glm::vec2 offset, glm::vec2 sz, float scale) {
    // With the local position at x 10, an offset of 50 is stored as a shift of 40.
    upright = Placement{anchor, anchor, anchor, sz, offset - anchoredPosition(), scale};
}

void UiRect::placeLarger(glm::vec2 anchor, glm::vec2 offset, glm::vec2 sz, float scale) {
    larger = Placement{anchor, anchor, anchor, sz, offset - anchoredPosition(), scale};
}

void UiRect::placeLargerUpright(glm::vec2 anchor, glm::vec2 offset, glm::vec2 sz, float scale) {
    largerUpright = Placement{anchor, anchor, anchor, sz, offset - anchoredPosition(), scale};
}

void UiRect::stretchUpright(float left, float bottom, float right, float top) {
    const glm::vec2 at{(left - right) * 0.5f, (bottom - top) * 0.5f};
    upright = Placement{glm::vec2(0.0f),         glm::vec2(1.0f),
                        glm::vec2(0.5f),         glm::vec2(-(left + right), -(bottom + top)),
                        at - anchoredPosition(), 1.0f};
}

void UiRect::scaleUpright(float scale) {
    upright = Placement{anchorLow, anchorHigh, origin, size, glm::vec2(0.0f), scale};
}

glm::vec2 UiRect::anchoredPosition() const {
    return glm::vec2(object().transform().positionInParent());
}

void UiRect::setAnchoredPosition(glm::vec2 p) {
    Transform& t = object().transform();
    // z is read back and kept, so a move in the plane does not change the depth.
    t.setPositionInParent({p.x, p.y, t.positionInParent().z});
}

UiRect& uiRect(SceneObject& object) {
    if (auto* r = object.findComponent<UiRect>()) return *r;
    return object.attach<UiRect>();
}

}  // namespace kd
