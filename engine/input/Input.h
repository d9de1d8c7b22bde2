#pragma once
// The primary pointer (first mouse button or first touch) and the few keys the game reads.
// The app writes it before a frame; the engine clears the per-frame edges after the frame.
#include <glm/vec2.hpp>

namespace kd {

class Input {
public:
    // Window pixels, origin at the top left.
    bool pointerWentDown() const { return pointerWentDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }

    void pressPointer(glm::vec2 position) {
        pointerWentDown_ = true;
        pointerHeld_ = true;
        pointerPosition_ = position;
    }
    void releasePointer() { pointerHeld_ = false; }
    void movePointer(glm::vec2 position) { pointerPosition_ = position; }

    // The drawable size; the interface is laid out against it.
    glm::vec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::vec2 size) { screenSize_ = size; }

    void endFrame() { pointerWentDown_ = false; }

private:
    bool pointerWentDown_ = false;
    bool pointerHeld_ = false;
    glm::vec2 pointerPosition_{0.0f};
    glm::vec2 screenSize_{1280.0f, 720.0f};
};

}  // namespace kd
