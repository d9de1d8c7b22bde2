#pragma once
// The scripted input of --click, --key, --pad and --unfocus: at its frame each goes into SDL's event
// queue (or, for --pad, into a virtual game controller that SDL reads like a real one), so it takes
// the path a person's input takes. A few frames after each click one line says whether the player's
// fighter started a kick from it.
#include <SDL.h>

#include <vector>

#include "app/CommandLine.h"

namespace kd::app {

class ScriptedInput {
public:
    // Marks the focus changes of --unfocus, so that a run that ignores the window system's focus
    // (a screenshot, a run of --frames) still takes them.
    static constexpr Sint32 kScriptedFocus = 0x4b44;

    ScriptedInput(const Options& options, SDL_Window* window);
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Before the events of presented frame `frame` are read.
    void push(int frame);
    // After each game frame: the click report lines.
    void watch(int frame);

private:
    void pushKey(const ScriptedKey& key) const;
    void pushFocus(Uint8 event) const;
    bool attachPad();
    void detachPad();

    std::vector<ScriptedClick> clicks_;
    std::vector<ScriptedKey> keys_;
    std::vector<ScriptedPad> pads_;
    std::optional<ScriptedUnfocus> unfocus_;
    Uint32 windowId_ = 0;

    SDL_Joystick* pad_ = nullptr;  // the virtual controller, while plugged in
    std::vector<SDL_GameControllerButton> toRelease_;
    std::vector<SDL_GameControllerButton> toPress_;  // asked for while the pad was being plugged in

    static constexpr int kWatchFrames = 5;  // the kick starts a frame or two after the tap
    bool wasKicking_ = false;
    int kickStarted_ = -1;
};

}  // namespace kd::app
