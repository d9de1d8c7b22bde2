// What a key or a controller button does, with the defaults and with the player's choices: a
// chosen key takes over its action, and the key it replaced no longer does it.
#ifdef KD_TEST_INPUT_MEANING
#include <gtest/gtest.h>

#include "app/InputMeaning.h"
#include "engine/core/Engine.h"

namespace {

using kd::app::InputMeaning;
using Intent = kd::app::InputMeaning::Intent;

SDL_KeyboardEvent keyDown(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    SDL_KeyboardEvent e{};
    e.type = SDL_KEYDOWN;
    e.keysym.sym = k;
    e.keysym.mod = mod;
    return e;
}

TEST(InputMeaning, ChosenKeysAndButtonsReplaceTheDefaults) {
    kd::Engine engine;
    kd::InputBindings& b = kd::InputBindings::of(engine);
    const InputMeaning kick{Intent::Kick}, press{Intent::Activate}, full{Intent::ToggleFullscreen};
    const InputMeaning back{Intent::Command, kd::UiCommand::Back};
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_SPACE), b), kick);
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_RETURN), b), press);
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_ESCAPE), b), back);
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_RETURN, KMOD_LALT), b), full);
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_k), b), std::nullopt);
    EXPECT_EQ(kd::app::padButtonMeaning(SDL_CONTROLLER_BUTTON_A, b), press);
    EXPECT_EQ(kd::app::padButtonMeaning(SDL_CONTROLLER_BUTTON_B, b), back);

    b.bindKey(kd::BoundAction::Kick, SDL_GetKeyName(SDLK_k));
    b.bindButton(kd::BoundAction::Back, "x");
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_k), b), kick);
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_SPACE), b), std::nullopt);
    EXPECT_EQ(kd::app::padButtonMeaning(SDL_CONTROLLER_BUTTON_X, b), back);
    EXPECT_EQ(kd::app::padButtonMeaning(SDL_CONTROLLER_BUTTON_B, b), std::nullopt);
    // The fixed ones stay: fullscreen, the keypad's Enter.
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_F11), b), full);
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_KP_ENTER), b), press);
}

// Moving the focus: Tab and Shift+Tab, the arrows, the d-pad and the shoulders by default, and
// what the player chooses instead; held, a move repeats and an action does not.
TEST(InputMeaning, TheFocusMovesByTheChosenKeysAndButtons) {
    kd::Engine engine;
    kd::InputBindings& b = kd::InputBindings::of(engine);
    const auto move = [](kd::UiCommand c) { return InputMeaning{Intent::Command, c}; };
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_TAB), b), move(kd::UiCommand::Next));
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_TAB, KMOD_LSHIFT), b), move(kd::UiCommand::Previous));
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_UP), b), move(kd::UiCommand::Up));
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_RIGHT, KMOD_LSHIFT), b), move(kd::UiCommand::Right))
        << "Shift with a key that has no Shift binding of its own is the key";
    EXPECT_EQ(kd::app::padButtonMeaning(SDL_CONTROLLER_BUTTON_DPAD_LEFT, b), move(kd::UiCommand::Left));
    EXPECT_EQ(kd::app::padButtonMeaning(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, b),
              move(kd::UiCommand::Previous));

    SDL_KeyboardEvent held = keyDown(SDLK_DOWN);
    held.repeat = 1;
    EXPECT_EQ(kd::app::keyMeaning(held, b), move(kd::UiCommand::Down));
    held = keyDown(SDLK_SPACE);
    held.repeat = 1;
    EXPECT_EQ(kd::app::keyMeaning(held, b), std::nullopt);

    b.bindKey(kd::BoundAction::Up, SDL_GetKeyName(SDLK_w));
    b.bindKey(kd::BoundAction::Previous, "Shift+Q");
    b.bindButton(kd::BoundAction::Down, "y");
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_w), b), move(kd::UiCommand::Up));
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_UP), b), std::nullopt) << "W took Up's place";
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_q, KMOD_RSHIFT), b), move(kd::UiCommand::Previous));
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_TAB, KMOD_LSHIFT), b), move(kd::UiCommand::Next))
        << "Shift+Tab is free now: Tab's own move";
    EXPECT_EQ(kd::app::padButtonMeaning(SDL_CONTROLLER_BUTTON_Y, b), move(kd::UiCommand::Down));
    EXPECT_EQ(kd::app::padButtonMeaning(SDL_CONTROLLER_BUTTON_DPAD_DOWN, b), std::nullopt);
}

// Choosing: a key with Shift held is named with it; Shift pressed alone waits, and is the choice
// when let go alone.
TEST(InputMeaning, AChoiceNamesAKeyWithItsShiftAndAModifierLetGoAlone) {
    kd::Engine engine;
    kd::InputBindings& b = kd::InputBindings::of(engine);
    b.waitFor(kd::BoundAction::Previous, false);
    SDL_Event ev{};
    ev.key = keyDown(SDLK_LSHIFT, KMOD_LSHIFT);
    EXPECT_TRUE(kd::app::nameForChoice(ev, engine));
    EXPECT_TRUE(engine.input().namedKeys().empty()) << "Shift alone waits";
    ev.key = keyDown(SDLK_p, KMOD_LSHIFT);
    EXPECT_TRUE(kd::app::nameForChoice(ev, engine));
    ASSERT_EQ(engine.input().namedKeys().size(), 1u);
    EXPECT_EQ(engine.input().namedKeys()[0], "Shift+P");

    engine.step(1.0f / 60.0f);
    b.waitFor(kd::BoundAction::Kick, false);
    ev.key = keyDown(SDLK_RSHIFT, KMOD_RSHIFT);
    EXPECT_TRUE(kd::app::nameForChoice(ev, engine));
    ev.type = SDL_KEYUP;
    ev.key.type = SDL_KEYUP;
    ev.key.keysym.mod = KMOD_NONE;
    EXPECT_TRUE(kd::app::nameForChoice(ev, engine));
    ASSERT_EQ(engine.input().namedKeys().size(), 1u);
    EXPECT_EQ(engine.input().namedKeys()[0], "Right Shift");

    // While a choice is awaited, the next key is named to the game instead of acting.
    engine.step(1.0f / 60.0f);
    b.waitFor(kd::BoundAction::Press, false);
    ev = SDL_Event{};
    ev.key = keyDown(SDLK_j);
    EXPECT_TRUE(kd::app::nameForChoice(ev, engine));
    ASSERT_EQ(engine.input().namedKeys().size(), 1u);
    EXPECT_EQ(engine.input().namedKeys()[0], "J");
    ev.key = keyDown(SDLK_F11);
    EXPECT_FALSE(kd::app::nameForChoice(ev, engine)) << "fullscreen's key is never taken";
}

}  // namespace
#endif
