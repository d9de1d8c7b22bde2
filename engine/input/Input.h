#pragma once
// The primary pointer (first mouse button or first touch), the drawable size, and the interface
// commands of keys and game controllers (move the focus, press the focused control, back out).
// The app writes it before a frame; the engine clears the per-frame edges after the frame.
//
// Every change is an event, and the events of the coming frame are kept until its end, so a
// recorder can write them down with the frame number. During a replay the input is scripted: the
// app's and the bot's writes are dropped and only the replayed events reach the state.
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace kd {

// What a key or a controller button asks of the interface. The event system answers them (see
// UiPointerRouter.h): the focus moves between the controls on screen, Submit presses the focused one,
// Back clicks the topmost visible control marked as backing out.
enum class UiCommand { Next, Previous, Up, Down, Left, Right, Submit, Back };

struct InputEvent {
    enum class Kind { Press, Move, Release, Screen, Command, Name };
    InputEvent() = default;
    InputEvent(Kind k, glm::vec2 a = glm::vec2(0.0f), UiCommand c = UiCommand::Next, std::string n = {})
        : kind(k), at(a), command(c), name(std::move(n)) {}

    Kind kind = Kind::Press;
    glm::vec2 at{0.0f};                   // window pixels for the pointer; the size for Screen
    UiCommand command = UiCommand::Next;  // for Command
    std::string name;                     // for Name: a key or controller button, by its name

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

    // The edges of the screen that a notch, rounded corners or a home bar may hide, in window
    // pixels (left, top, right, bottom): the interface keeps its controls out of them. A page on
    // a phone says where they are; a desktop window has none. It shapes only the layout, so it
    // is not one of the recorded events.
    glm::vec4 safeInsets() const { return safeInsets_; }
    void setSafeInsets(glm::vec4 insets) { safeInsets_ = glm::max(insets, glm::vec4(0.0f)); }

    // An interface command for the coming frame.
    void command(UiCommand c) { write({InputEvent::Kind::Command, {}, c}); }
    // The commands of this frame, in order.
    const std::vector<UiCommand>& commands() const { return commands_; }

    // The name of a key or controller button pressed for the coming frame; the app writes one only
    // while the game waits for a key to choose (InputBindings), "pad:" before a button's name.
    void nameKey(std::string name) { write({InputEvent::Kind::Name, {}, UiCommand::Next, std::move(name)}); }
    const std::vector<std::string>& namedKeys() const { return named_; }

    // What changed since the last frame ended, in order.
    const std::vector<InputEvent>& pendingEvents() const { return pending_; }

    // While scripted, only play() changes the input.
    void setScripted(bool on) { scripted_ = on; }
    bool scripted() const { return scripted_; }
    void play(const InputEvent& e) { apply(e); }

    void endFrame() {
        pointerWentDown_ = false;
        pending_.clear();
        commands_.clear();
        named_.clear();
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
            case InputEvent::Kind::Command:
                commands_.push_back(e.command);
                break;
            case InputEvent::Kind::Name:
                named_.push_back(e.name);
                break;
        }
        pending_.push_back(e);
    }

    bool pointerWentDown_ = false;
    bool pointerHeld_ = false;
    bool scripted_ = false;
    glm::vec2 pointerPosition_{0.0f};
    glm::vec2 screenSize_{1280.0f, 720.0f};
    glm::vec4 safeInsets_{0.0f};
    std::vector<InputEvent> pending_;
    std::vector<UiCommand> commands_;
    std::vector<std::string> named_;
};

}  // namespace kd
