#pragma once
// The autoplay bot: plays the game the way a steady player would, for headless runs and
// play-through tests. It enters the arena of the stored level and then plays on by itself, level
// after level, through every screen:
//   - the roster, when it opens by itself as the upgrade page: closes it;
//   - the first turn of a match: buys the upgrade it can afford, health first;
//   - the kick meter: taps when the pin is nearest the gauge's centre, on a point of the screen that
//     holds no interface control;
//   - level complete: presses Next (and Claim on the character reward popup); level fail: presses
//     Retry once it shows.
// With weak kicks (a photographer's run that needs the fail screen) it taps the meter when the pin
// is farthest from the centre and buys no upgrade but a lesson's, so the rival wins the first levels;
// nothing else changes.
// Every control is pressed the way a player would: a tap at its middle, when nothing covers it.
// Each finished match is reported (by the watcher) once its arena has been left.
#include <optional>
#include <string>

#include "drivers/autoplay/MatchWatcher.h"
#include "engine/core/Ref.h"

namespace kd {
class Engine;
class SceneObject;
}  // namespace kd
class Gamemanager;

namespace kd::drivers {

class Autoplay {
public:
    explicit Autoplay(Engine& engine) : engine_(engine), watcher_(engine) {}

    // Enters the game at its start scene (or another entry scene); from there the bot moves on by
    // itself, through the result screens from one match to the next.
    void startGame();
    void startGame(const std::string& scene);
    // Enters the game if it has not been entered yet; otherwise nothing (the bot is already on its
    // way to the next match).
    void startMatch();
    // Before each frame: decides what to press or tap, and writes it into the engine's input.
    void beforeFrame();
    // After each frame: the record of a match once its arena has been left.
    std::optional<MatchRecord> afterFrame() { return watcher_.afterFrame(); }

    void setWeakKicks(bool weak) { weakKicks_ = weak; }

    int tapsMade() const { return taps_; }
    int upgradesBought() const { return upgrades_; }

private:
    // Each step looks at the screen and acts if it is its turn; true when it pressed something.
    // The start scene's menu ad (closed once its close control shows), Play on the menu, and the
    // rate-us popup (five stars, then rate).
    bool answerStartScreens();
    bool closeRoster();
    bool leaveResultScreen();
    bool buyUpgrade();
    bool tapMeter();
    // A tap in the middle of a control, if the control is on screen and nothing lies over it.
    bool press(SceneObject& control);

    Engine& engine_;
    MatchWatcher watcher_;
    bool entered_ = false;
    bool weakKicks_ = false;
    Ref<Gamemanager> match_;  // the director of the arena the bot is in
    int taps_ = 0;
    int upgrades_ = 0;
    bool boughtThisMatch_ = false;
    float startScreenSeenAt_ = -1.0f;
    bool meterSeen_ = false;
    float meterShownAt_ = 0.0f;
    float resultSeenAt_ = -1.0f;
};

}  // namespace kd::drivers
