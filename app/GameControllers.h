#pragma once
// The game controllers plugged in (SDL's game-controller API): each is opened when it arrives,
// whether at start or later, and closed when it goes; their buttons and left stick become input
// meanings. The stick moves the focus once each time it is pushed past most of its travel, and again
// only after it came back near the middle.
#include <SDL.h>

#include <optional>
#include <vector>

#include "app/InputMeaning.h"

namespace kd::app {

class GameControllers {
public:
    GameControllers() = default;
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Opens, closes, or reads the controller the event is about; the meaning of a press, if any.
    std::optional<InputMeaning> handle(const SDL_Event& event, const InputBindings& bindings);
    std::size_t count() const { return pads_.size(); }

private:
    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* controller = nullptr;
        int stickX = 0, stickY = 0;  // -1, 0, 1: where the stick was last counted
    };
    Pad* find(SDL_JoystickID id);
    std::vector<Pad> pads_;
};

}  // namespace kd::app
