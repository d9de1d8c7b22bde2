#include "app/InputMeaning.h"

#include <string>

#include "engine/core/Engine.h"

namespace kd::app {

namespace {
InputMeaning command(UiCommand c) {
    return {InputMeaning::Intent::Command, c};
}

InputMeaning meaningOf(BoundAction a) {
    switch (a) {
        case BoundAction::Press:
            return InputMeaning{InputMeaning::Intent::Activate};
        case BoundAction::Back:
            return command(UiCommand::Back);
        case BoundAction::Kick:
            break;
    }
    return InputMeaning{InputMeaning::Intent::Kick};
}
}  // namespace

bool nameForChoice(const SDL_Event& ev, Engine& engine) {
    InputBindings& bindings = InputBindings::of(engine);
    const auto& wait = bindings.waiting();
    if (!wait) return false;
    if (ev.type == SDL_KEYDOWN && !wait->button) {
        const SDL_Keycode k = ev.key.keysym.sym;
        if (ev.key.repeat || k == SDLK_F11 || ((ev.key.keysym.mod & KMOD_ALT) && k == SDLK_RETURN))
            return false;
        const char* name = SDL_GetKeyName(k);
        if (!name || !*name) return false;
        engine.input().nameKey(name);
        return true;
    }
    if (ev.type == SDL_CONTROLLERBUTTONDOWN && wait->button) {
        const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(ev.cbutton.button));
        if (!name || !*name) return false;
        engine.input().nameKey(std::string(InputBindings::kPadPrefix) + name);
        return true;
    }
    return false;
}

std::optional<InputMeaning> keyMeaning(const SDL_KeyboardEvent& key, const InputBindings& bindings) {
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
    if (key.repeat) return std::nullopt;
    if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER)))
        return InputMeaning{InputMeaning::Intent::ToggleFullscreen};
    if (const char* name = SDL_GetKeyName(k); name && *name)
        if (const auto a = bindings.actionOfKey(name)) return meaningOf(*a);
    switch (k) {
        case SDLK_KP_ENTER:
            return InputMeaning{InputMeaning::Intent::Activate};
        case SDLK_AC_BACK:
            return command(UiCommand::Back);
        default:
            return std::nullopt;
    }
}

std::optional<InputMeaning> padButtonMeaning(Uint8 button, const InputBindings& bindings) {
    if (const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(button));
        name && *name)
        if (const auto a = bindings.actionOfButton(name)) return meaningOf(*a);
    switch (button) {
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
