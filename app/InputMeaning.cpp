/*
 * Translates SDL keys and controller buttons into what they mean to the game, by way of their SDL
 * names, which are what the bindings store. A name is looked up as a bound action, and the action
 * is turned into an intent, with a command where one is needed. While the player is choosing a
 * binding, the name itself goes to the input instead. Fullscreen's keys are settled before any
 * binding is asked.
 */
#include "app/InputMeaning.h"

#include <string>

#include "engine/core/Engine.h"

namespace kd::app {

namespace {
InputMeaning command(UiCommand c) {
    return {InputMeaning::Intent::Command, c};
}

// The switch has no default: Kick breaks out to the last return, which gives every path a result.
InputMeaning meaningOf(BoundAction a) {
    switch (a) {
        case BoundAction::Press:
            return InputMeaning{InputMeaning::Intent::Activate};
        case BoundAction::Back:
            return command(UiCommand::Back);
        case BoundAction::Next:
            return command(UiCommand::Next);
        case BoundAction::Previous:
            return command(UiCommand::Previous);
        case BoundAction::Up:
            return command(UiCommand::Up);
        case BoundAction::Down:
            return command(UiCommand::Down);
        case BoundAction::Left:
            return command(UiCommand::Left);
        case BoundAction::Right:
            return command(UiCommand::Right);
        case BoundAction::Kick:
            break;
    }
    return InputMeaning{InputMeaning::Intent::Kick};
}

bool isModifier(SDL_Keycode k) {
    switch (k) {
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
            return true;
        default:
            return false;
    }
}

// A key's name as bindings keep it: with Shift held, "Shift+" before it (a modifier alone is its
// own name).
std::string boundName(const SDL_KeyboardEvent& key) {
    const char* name = SDL_GetKeyName(key.keysym.sym);
    // An unnamed key gives an empty string before any prefix is added, so a bare prefix is never
    // taken for a key.
    if (!name || !*name) return {};
    // A Shift key's own press can carry the Shift flag, so without the second test it would be
    // named as Shift held with itself.
    if ((key.keysym.mod & KMOD_SHIFT) && !isModifier(key.keysym.sym))
        return std::string(InputBindings::kShiftPrefix) + name;
    return name;
}
}  // namespace

bool nameForChoice(const SDL_Event& ev, Engine& engine) {
    InputBindings& bindings = InputBindings::of(engine);
    const auto& wait = bindings.waiting();
    if (!wait) return false;
    // The wait is for either a key or a button; input of the other kind falls through to false and
    // is left to the caller.
    if ((ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP) && !wait->button) {
        const SDL_Keycode k = ev.key.keysym.sym;
        if (ev.key.repeat || k == SDLK_F11 || ((ev.key.keysym.mod & KMOD_ALT) && k == SDLK_RETURN))
            return false;
        // A modifier going down waits for the key it goes with; let go alone, it is the choice.
        if (isModifier(k)) {
            // Going down is still answered with true, so the modifier does not also act as a bound
            // key while the choice is open.
            if (ev.type == SDL_KEYUP) engine.input().nameKey(boundName(ev.key));
            return true;
        }
        // Ordinary keys are named on the way down, so the release of one held since before the
        // wait began is not mistaken for the choice.
        if (ev.type == SDL_KEYUP) return false;
        const std::string name = boundName(ev.key);
        if (name.empty()) return false;
        engine.input().nameKey(name);
        return true;
    }
    if (ev.type == SDL_CONTROLLERBUTTONDOWN && wait->button) {
        const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(ev.cbutton.button));
        if (!name || !*name) return false;
        // Keys and buttons are both handed to nameKey, and the prefix tells a button's name from a
        // key's.
        engine.input().nameKey(std::string(InputBindings::kPadPrefix) + name);
        return true;
    }
    return false;
}

std::optional<InputMeaning> keyMeaning(const SDL_KeyboardEvent& key, const InputBindings& bindings) {
    const SDL_Keycode k = key.keysym.sym;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
        // Holding F11 would otherwise switch fullscreen back and forth with each repeat.
        if (key.repeat) return std::nullopt;
        return InputMeaning{InputMeaning::Intent::ToggleFullscreen};
    }
    // With Shift: its own binding if it has one ("Shift+Tab"), else the key's.
    const std::string name = boundName(key);
    std::optional<BoundAction> a = bindings.actionOfKey(name);
    // With Shift and A held, "Shift+A" is tried first; if nothing is bound to it, the prefix is
    // cut off and "A" is looked up.
    if (!a && name.starts_with(InputBindings::kShiftPrefix))
        a = bindings.actionOfKey(std::string_view(name).substr(InputBindings::kShiftPrefix.size()));
    // Moving the focus repeats while the key is held; acting never does.
    if (a) return key.repeat && !movesFocus(*a) ? std::nullopt : std::optional(meaningOf(*a));
    // Reached only when no binding answered, so a binding on one of the two keys below would come
    // before its fixed meaning.
    if (key.repeat) return std::nullopt;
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
    // SDL gives null for a button number it does not know; such a press means nothing, like an
    // unbound one.
    if (const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(button));
        name && *name)
        if (const auto a = bindings.actionOfButton(name)) return meaningOf(*a);
    return std::nullopt;
}

void checkStoredBindings(Engine& engine) {
    // The stored names are SDL's own, so its reverse lookups tell whether this platform knows
    // them. Each view is copied into a string because SDL needs a terminated one.
    InputBindings::of(engine).keepKnown(
        [](std::string_view key) { return SDL_GetKeyFromName(std::string(key).c_str()) != SDLK_UNKNOWN; },
        [](std::string_view button) {
            return SDL_GameControllerGetButtonFromString(std::string(button).c_str()) !=
                   SDL_CONTROLLER_BUTTON_INVALID;
        });
}

}  // namespace kd::app
