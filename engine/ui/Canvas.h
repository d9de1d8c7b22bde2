#pragma once
// An interface surface drawn over the scene. The objects below a canvas are its interface, laid
// out by their UiRects against the reference resolution scaled to fit the window (the whole
// reference rectangle is always visible; the longer side of the window gets more room). Canvases
// draw after every camera, in ascending sort order; within a canvas parents draw before children
// and earlier siblings before later ones.
//
// A canvas below another canvas is part of that canvas's layout and drawing; switching it off
// hides its objects (and they take no taps).
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace kd {

class Canvas final : public ComponentOf<Canvas> {
public:
    int sortOrder = 0;
    // The camera that renders this surface, where the scene names one. Overlay drawing does not
    // depend on it.
    Ref<Camera> camera;

    void remapRefs(const RefRemap& remap) override { remap(camera); }
};

// The canvas's scaling: the reference resolution, and for a canvas arranged for upright screens
// (taller than wide) the one used there, where the objects with an upright placement take it
// (UiRect.h). A canvas without an enabled scaler uses 1280 x 720; one without an upright
// reference keeps its wide arrangement on an upright screen, fitted to its width.
class CanvasFit final : public ComponentOf<CanvasFit> {
public:
    glm::vec2 designSize{1280.0f, 720.0f};
    std::optional<glm::vec2> uprightResolution;
};

// The usual upright reference: a 9:16 screen.
inline constexpr glm::vec2 kUprightReference{720.0f, 1280.0f};

// Whether a screen of this size is laid out upright.
inline bool isUpright(glm::vec2 screenSize) {
    return screenSize.y > screenSize.x;
}

// Fades and blocks a subtree of the interface.
class UiGroup final : public ComponentOf<UiGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;  // false: buttons below take no presses
    bool hitTestable = true;   // false: graphics below are not hit
};

// Clips the objects below it (drawing and taps) to its own rectangle (its screen bounding box).
class UiMask final : public ComponentOf<UiMask> {};

}  // namespace kd
