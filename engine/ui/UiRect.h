#pragma once
// Where an interface object sits inside its parent's rectangle.
//
// Units are reference pixels of the canvas (laid out against 1280 x 720, scaled to the window), with
// y pointing up. The anchors pick a point or a stretch of the parent's rectangle (0..1 per axis); the
// object's transform local position (x, y) moves its origin away from the anchors; its local scale
// (x, y) and its rotation about z act around the origin and carry over to its children, so tweens of
// position and scale work on interface objects as on any other.
//
// An interface object without a UiRect takes its parent's rectangle, moved by its local position.
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace kd {

// Where an object goes in another arrangement than its own: on an upright screen (taller than
// wide), or with the larger interface (the player's larger-text choice), when the wide
// arrangement does not suit it there. The shift is added to the object's local position rather
// than replacing it, so a tween that slides the object in or out moves it in every arrangement
// alike.
struct Placement {
    glm::vec2 anchorLow{0.5f};
    glm::vec2 anchorHigh{0.5f};
    glm::vec2 origin{0.5f};
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 shift{0.0f};
    float scale = 1.0f;  // on top of the transform's scale; carries over to the children
};

class UiRect final : public ComponentOf<UiRect> {
public:
    glm::vec2 anchorLow{0.5f};
    glm::vec2 anchorHigh{0.5f};
    glm::vec2 origin{0.5f};
    // Added to the anchors' span: the full size when both anchors are the same point, a margin
    // (negative to inset) when they stretch.
    glm::vec2 size{100.0f, 100.0f};
    // Drawn smaller, about its origin, where it would not fit inside its parent's rectangle with
    // `insideMargin` to spare on each side (a card under the larger interface on a short screen);
    // never drawn larger for it.
    bool keepInside = false;
    glm::vec2 insideMargin{0.0f};

    // Anchored at one point of the parent (0..1), origin at the same relative point, `offset` away.
    // Sets the object's local position.
    void place(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
    // Fills the parent with the given margins (left, bottom, right, top). Sets the local position.
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The upright arrangement, when it has its own; and the larger interface's, wide and upright,
    // where the parts grown in place would meet (the fight's bars, buttons and meter). Upright with
    // the larger interface and no place of its own for that, the object takes its upright place.
    std::optional<Placement> upright;
    std::optional<Placement> larger;
    std::optional<Placement> largerUpright;
    // Backdrops and shades reach the screen's edges; everything else, and whatever lies inside
    // them, keeps out of the parts a notch, a rounded corner or a home bar may hide.
    bool toScreenEdges = false;

    // Upright: anchored at one point of the parent, origin at the same point, `offset` away (as
    // place()), scaled by `scale`. Call it after place() or stretch(): the shift is measured from
    // the local position set then.
    void placeUpright(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, float scale = 1.0f);
    // Upright: fills the parent with the given margins (as stretch()).
    void stretchUpright(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Upright: where it is now, only scaled.
    void scaleUpright(float scale);
    // With the larger interface, wide and upright: as placeUpright().
    void placeLarger(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, float scale = 1.0f);
    void placeLargerUpright(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, float scale = 1.0f);

    // The object's local position x and y.
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);
};

// The UiRect of an object, added when it has none.
UiRect& uiRect(SceneObject& object);

}  // namespace kd
