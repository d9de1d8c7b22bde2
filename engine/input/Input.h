#pragma once
// The primary pointer (first mouse button or first touch) and the drawable size.
// The app writes it before a frame; the engine clears the per-frame edges after the frame.
//
// Every change is an event, and the events of the coming frame are kept until its end, so a
// recorder can write them down with the frame number. During a replay the input is scripted: the
// app's and the bot's writes are dropped and only the replayed events reach the state.
#include <vector>

#include <glm/vec2.hpp>

namespace kd {

struct InputEvent {
    enum class Kind { Press, Move, Release, Screen };
    Kind kind = Kind::Press;
    glm::vec2 at{0.0f};  // window pixels for the pointer; the size for Screen

    bool operator==(const InputEvent&) const = default;
};

class Input {
public:
    // Window pixels, origin at the top left.
    bool pointerWentDown() const { return pointerWentDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }

    void pressPointer(glm::vec2 position) { write({InputEvent::Kind::Press, position}); }
    void releasePointer() { write({InputEvent::Kind::Release, pointerPosition_}); }
    void movePointer(glm::vec2 position) {
        if (position != pointerPosition_) write({InputEvent::Kind::Move, position});
    }

    // The drawable size; the interface is laid out against it.
    glm::vec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::vec2 size) {
        if (size != screenSize_) write({InputEvent::Kind::Screen, size});
    }

    // What changed since the last frame ended, in order.
    const std::vector<InputEvent>& pendingEvents() const { return pending_; }

    // While scripted, only play() changes the input.
    void setScripted(bool on) { scripted_ = on; }
    bool scripted() const { return scripted_; }
    void play(const InputEvent& e) { apply(e); }

    void endFrame() {
        pointerWentDown_ = false;
        pending_.clear();
    }

private:
    void write(const InputEvent& e) {
        if (!scripted_) apply(e);
    }
    void apply(const InputEvent& e) {
        switch (e.kind) {
            case InputEvent::Kind::Press:
                pointerWentDown_ = true;
                pointerHeld_ = true;
                pointerPosition_ = e.at;
                break;
            case InputEvent::Kind::Move:
                pointerPosition_ = e.at;
                break;
            case InputEvent::Kind::Release:
                pointerHeld_ = false;
                break;
            case InputEvent::Kind::Screen:
                screenSize_ = e.at;
                break;
        }
        pending_.push_back(e);
    }

    bool pointerWentDown_ = false;
    bool pointerHeld_ = false;
    bool scripted_ = false;
    glm::vec2 pointerPosition_{0.0f};
    glm::vec2 screenSize_{1280.0f, 720.0f};
    std::vector<InputEvent> pending_;
};

}  // namespace kd
