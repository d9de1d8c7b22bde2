#pragma once
// Lays out the interface: where each object of each canvas lands on the screen, in draw order.
// The app's renderer draws from it and the UI hit tester tests against it, so what is seen is
// what is hit.
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace kd {

class Canvas;
class Engine;
class SceneObject;

struct UiBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

struct UiElement {
    SceneObject* object = nullptr;
    const Canvas* canvas = nullptr;  // the root canvas
    // The object's own frame (reference units, y up, about its origin) → window pixels
    // (origin top left, y down).
    glm::mat3 toScreen{1.0f};
    UiBox rect;  // the object's rectangle in its own frame
    // What its children are laid out in, in its own frame: its rectangle, or for a backdrop that
    // reaches the screen's edges the part of it clear of the screen's unsafe edges.
    UiBox inner;
    UiBox safeArea;              // the screen's safe part, window pixels
    bool upright = false;        // the canvas is laid out upright: upright placements apply
    float unitsToPixels = 1.0f;  // how many window pixels one of its units spans (scales fonts)
    float alpha = 1.0f;          // product of the UiGroups above it
    bool hitTestable = true;
    bool interactable = true;
    bool clipped = false;
    UiBox clip;  // window pixels, when clipped
    // The look of the buttons above it (or on it): grey below one that cannot be used, darker
    // below one held down.
    bool greyed = false;
    glm::vec4 tint{1.0f};

    // A canvas's own frame at `scale` window pixels per reference unit: reference units from the
    // window's bottom-left corner, y up, its rectangle the whole window, its inner rectangle the
    // part inside the safe insets (window pixels: left, top, right, bottom).
    static UiElement canvasFrame(glm::vec2 screenSize, float scale, glm::vec4 safeInsets = glm::vec4(0.0f));

    // Window pixels → the object's frame.
    glm::vec2 toLocal(glm::vec2 screenPoint) const;
    // The window-pixel box around its rectangle (turned or not).
    UiBox screenBox() const;
    bool hits(glm::vec2 screenPoint) const;  // inside its rectangle and its clip
};

// Whether the canvas takes its upright arrangement on a screen of this size.
bool laidOutUpright(const Canvas& canvas, glm::vec2 screenSize);

// Window pixels per reference pixel for a canvas: its reference (wide or upright, by the screen's
// shape) scaled to fit the part of the screen inside `safeInsets`.
float canvasScale(const Canvas& canvas, glm::vec2 screenSize, glm::vec4 safeInsets = glm::vec4(0.0f));

// Every active object of a root canvas (enabled, on an active object) in draw order, the canvas's
// own object first. Subtrees below a switched-off canvas are left out. `out` is cleared first.
// The safe insets are the engine's input's.
void layoutCanvas(const Canvas& canvas, glm::vec2 screenSize, std::vector<UiElement>& out);
// The same for one part of it: `only` and what lies under it, laid out exactly as in the whole
// canvas, plus the objects on the way down to it (the canvas's own object first); nothing else.
// For a question about one part, asked every frame, without laying out the rest.
void layoutCanvasPart(const Canvas& canvas, glm::vec2 screenSize, const SceneObject* only,
                      std::vector<UiElement>& out);

// Enabled canvases on active objects with no canvas above them, in draw order (ascending sort
// order; equal orders in creation order).
std::vector<Canvas*> rootCanvases(const Engine& engine);

// The root canvas above an object (or on it), or nullptr.
Canvas* rootCanvasOf(const SceneObject& object);

}  // namespace kd
