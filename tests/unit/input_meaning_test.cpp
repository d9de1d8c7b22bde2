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
    // The fixed ones stay: fullscreen, the keypad's Enter, moving the focus.
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_F11), b), full);
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_KP_ENTER), b), press);
    EXPECT_EQ(kd::app::keyMeaning(keyDown(SDLK_TAB), b),
              (InputMeaning{Intent::Command, kd::UiCommand::Next}));

    // While a choice is awaited, the next key is named to the game instead of acting.
    b.waitFor(kd::BoundAction::Press, false);
    SDL_Event ev{};
    ev.key = keyDown(SDLK_j);
    EXPECT_TRUE(kd::app::nameForChoice(ev, engine));
    ASSERT_EQ(engine.input().namedKeys().size(), 1u);
    EXPECT_EQ(engine.input().namedKeys()[0], "J");
    ev.key = keyDown(SDLK_F11);
    EXPECT_FALSE(kd::app::nameForChoice(ev, engine)) << "fullscreen's key is never taken";
}

}  // namespace
#endif
