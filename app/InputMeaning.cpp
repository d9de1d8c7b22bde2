/*
 * Turns raw SDL key and controller button codes into the game's own intents; it touches no engine
 * and keeps no state, so each result depends on its argument alone. Keys pass through two switches
 * with the repeat test between them, and the switch a key sits in decides whether holding it keeps
 * firing. Directions and backing out become interface commands, while kick, activate and
 * fullscreen are intents of their own.
 */
#include "app/InputMeaning.h"

namespace kd::app {

namespace {
InputMeaning command(UiCommand c) {
    return {InputMeaning::Intent::Command, c};
}
}  // namespace

std::optional<InputMeaning> keyMeaning(const SDL_KeyboardEvent& key) {
    const SDL_Keycode k = key.keysym.sym;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    // Moving the focus repeats while the key is held; acting never does.
    switch (k) {
        case SDLK_TAB:
            return command(shift ? UiCommand::Previous : UiCommand::Next);
        case SDLK_UP:
            return command(UiCommand::Up);
        case SDLK_DOWN:
            return command(UiCommand::Down);
        case SDLK_LEFT:
            return command(UiCommand::Left);
        case SDLK_RIGHT:
            return command(UiCommand::Right);
        default:
            break;
    }
    // Keys below this line answer once per press: a held Space gives one kick, while a held Down
    // has already returned above and goes on moving the focus.
    if (key.repeat) return std::nullopt;
    switch (k) {
        case SDLK_SPACE:
            return InputMeaning{InputMeaning::Intent::Kick};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Alt counts for both Enter keys; other modifiers are ignored, so Shift+Enter still
            // activates.
            return InputMeaning{alt ? InputMeaning::Intent::ToggleFullscreen
                                    : InputMeaning::Intent::Activate};
        case SDLK_F11:
            return InputMeaning{InputMeaning::Intent::ToggleFullscreen};
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return command(UiCommand::Back);
        default:
            return std::nullopt;
    }
}

std::optional<InputMeaning> padButtonMeaning(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return InputMeaning{InputMeaning::Intent::Activate};
        case SDL_CONTROLLER_BUTTON_B:
            return command(UiCommand::Back);
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return command(UiCommand::Up);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return command(UiCommand::Down);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return command(UiCommand::Left);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return command(UiCommand::Right);
        default:
            return std::nullopt;
    }
}

}  // namespace kd::app
