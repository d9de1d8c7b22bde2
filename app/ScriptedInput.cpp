/*
 * Replays clicks, keys, a focus change and controller buttons at set frames, through SDL's event
 * queue or a virtual joystick, and prints whether a kick began after each click. push() and
 * watch() compare frame numbers for equality, so each number should be passed once: a skipped one
 * loses its input, a repeated one plays it again. Button presses carry over between push() calls
 * in two lists, so that a press lasts until the next call.
 */
#include "app/ScriptedInput.h"

#include <cstdio>
#include <string>

#include "engine/log/Log.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"

namespace kd::app {

ScriptedInput::ScriptedInput(const Options& o, SDL_Window* window)
    : clicks_(o.clicks),
      keys_(o.keys),
      pads_(o.pads),
      unfocus_(o.unfocus),
      windowId_(SDL_GetWindowID(window)) {}

ScriptedInput::~ScriptedInput() {
    detachPad();
}

void ScriptedInput::pushKey(const ScriptedKey& k) const {
    std::string name = k.name;
    Uint16 mod = KMOD_NONE;
    // Each prefix is tried once, in this order, so "Alt+Shift+F" sets both modifiers and leaves
    // "F"; written the other way round, "Alt+" would stay in the name.
    for (const auto& [prefix, bit] :
         {std::pair<std::string, Uint16>{"Alt+", KMOD_LALT}, {"Shift+", KMOD_LSHIFT}})
        if (name.rfind(prefix, 0) == 0) {
            name = name.substr(prefix.size());
            mod |= bit;
        }
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.windowID = windowId_;
        ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.key.keysym.sym = code;
        ev.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        // The modifier travels only in the event: SDL_PushEvent does not change the keyboard state
        // that SDL_GetModState reports.
        ev.key.keysym.mod = mod;
        SDL_PushEvent(&ev);
    }
}

void ScriptedInput::pushFocus(Uint8 event) const {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.windowID = windowId_;
    ev.window.event = event;
    ev.window.data2 = kScriptedFocus;
    SDL_PushEvent(&ev);
}

bool ScriptedInput::attachPad() {
    if (pad_) return true;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "kickduel virtual controller";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0 || !(pad_ = SDL_JoystickOpen(index))) {
        log::error(std::string("The virtual game controller cannot be plugged in: ") + SDL_GetError());
        return false;
    }
    return true;
}

void ScriptedInput::detachPad() {
    if (!pad_) return;
    // Read before closing, as the handle is invalid afterwards. Detaching takes a device index,
    // which can shift as devices come and go, so the loop finds it again by this id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad_);
    SDL_JoystickClose(pad_);
    pad_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    // Left in place, these buttons would be played on the next pad to be plugged in.
    toPress_.clear();
    toRelease_.clear();
}

void ScriptedInput::push(int frame) {
    for (const ScriptedClick& c : clicks_) {
        if (c.frame != frame) continue;
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event ev{};
            ev.type = type;
            ev.button.windowID = windowId_;
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            ev.button.clicks = 1;
            ev.button.x = c.x;
            ev.button.y = c.y;
            SDL_PushEvent(&ev);
        }
    }
    for (const ScriptedKey& k : keys_)
        if (k.frame == frame) pushKey(k);
    if (unfocus_ && unfocus_->frame == frame) pushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    // With frame 100 and frames 30, focus is lost at 100 and comes back at 130.
    if (unfocus_ && unfocus_->frame + unfocus_->frames == frame) pushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);

    // The controller: last frame's presses come up, the ones held back for the plugging-in go down,
    // then this frame's.
    if (pad_) {
        // Releases come before new presses. A button asked for at frame 10 with a pad present is
        // released at 11; without one, the pad is attached at 10, the button goes down at 11 and
        // up at 12.
        for (SDL_GameControllerButton b : toRelease_) SDL_JoystickSetVirtualButton(pad_, b, SDL_RELEASED);
        toRelease_.clear();
        for (SDL_GameControllerButton b : toPress_) {
            SDL_JoystickSetVirtualButton(pad_, b, SDL_PRESSED);
            toRelease_.push_back(b);
        }
        toPress_.clear();
    }
    for (const ScriptedPad& p : pads_) {
        if (p.frame != frame) continue;
        if (p.button == "attach") {
            attachPad();
        } else if (p.button == "detach") {
            detachPad();
        } else {
            const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(p.button.c_str());
            if (b == SDL_CONTROLLER_BUTTON_INVALID) continue;
            if (pad_) {
                SDL_JoystickSetVirtualButton(pad_, b, SDL_PRESSED);
                toRelease_.push_back(b);
            } else if (attachPad()) {
                toPress_.push_back(b);  // pressed once the game has seen the controller arrive
            }
        }
    }
}

void ScriptedInput::watch(int frame) {
    if (clicks_.empty()) return;
    const Gamemanager* gm = Gamemanager::Instance();
    const bool kicking = gm && gm->Player && gm->Player->Isactionstarted;
    // Only the change from not kicking to kicking counts, so a kick already under way at the click
    // is not credited to it.
    if (kicking && !wasKicking_) kickStarted_ = frame;
    wasKicking_ = kicking;
    for (const ScriptedClick& c : clicks_)
        if (frame == c.frame + kWatchFrames) {
            // A click at frame 100 is judged at 105 and accepts a start from 100 to 105.
            const bool kicked = kickStarted_ >= c.frame && kickStarted_ <= frame;
            std::printf("click %d %d,%d %s\n", c.frame, c.x, c.y, kicked ? "kick" : "no kick");
            std::fflush(stdout);
        }
}

}  // namespace kd::app
