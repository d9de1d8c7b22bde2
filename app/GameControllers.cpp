/*
 * Turns SDL's controller events into input meanings, keeping the open pads in a list looked up by
 * instance id. Added and removed events change that list, and button and stick events count only
 * for a pad found in it. Buttons go through the player's bindings; the left stick becomes a focus
 * command here, from a state kept per pad and axis.
 */
#include "app/GameControllers.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace kd::app {

namespace {
// Past this share of its travel the stick counts as pushed; within the other it is back.
constexpr Sint16 kPushed = 24000;
// The gap between the two keeps a stick trembling at one threshold from counting twice: 24000
// counts, 15000 after it is still the same push, and 9999 ends it.
constexpr Sint16 kBack = 10000;
}  // namespace

GameControllers::~GameControllers() {
    for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
}

GameControllers::Pad* GameControllers::find(SDL_JoystickID id) {
    for (Pad& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

std::optional<InputMeaning> GameControllers::handle(const SDL_Event& ev, const InputBindings& bindings) {
    switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is a device index here; the events after it name the instance.
            SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which);
            if (!c) {
                log::info(std::string("A game controller cannot be opened: ") + SDL_GetError());
                return std::nullopt;
            }
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            // SDL counts the opens of a device, so closing here gives back only the extra one and
            // the listed handle stays usable.
            if (find(id)) {
                SDL_GameControllerClose(c);  // already open (it was there at start)
                return std::nullopt;
            }
            pads_.push_back({id, c});
            const char* name = SDL_GameControllerName(c);
            log::info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
            return std::nullopt;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            if (Pad* p = find(ev.cdevice.which)) {
                // Closed before the erase, because p points into pads_ and its entry goes with the
                // erase.
                SDL_GameControllerClose(p->controller);
                std::erase_if(pads_, [&](const Pad& q) { return q.id == ev.cdevice.which; });
                log::info("Game controller disconnected");
            }
            return std::nullopt;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (!find(ev.cbutton.which)) return std::nullopt;
            return padButtonMeaning(ev.cbutton.button, bindings);
        case SDL_CONTROLLERAXISMOTION: {
            Pad* p = find(ev.caxis.which);
            const bool horizontal = ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            if (!p || (!horizontal && ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)) return std::nullopt;
            int& state = horizontal ? p->stickX : p->stickY;
            const Sint16 v = ev.caxis.value;
            // A swing from 30000 straight to -30000 gives no opposite command: the axis must first
            // report a value near the middle.
            if (state != 0) {
                if (v > -kBack && v < kBack) state = 0;
                return std::nullopt;
            }
            if (v < kPushed && v > -kPushed) return std::nullopt;
            // SDL's vertical axis grows downwards, so 30000 on it is Down and -30000 is Up.
            state = v > 0 ? 1 : -1;
            const UiCommand c = horizontal ? (state > 0 ? UiCommand::Right : UiCommand::Left)
                                           : (state > 0 ? UiCommand::Down : UiCommand::Up);
            return InputMeaning{InputMeaning::Intent::Command, c};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace kd::app
