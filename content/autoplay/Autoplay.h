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
// Every control is pressed the way a player would: a tap at its middle, when nothing covers it.
// Each finished match is reported when its result screen has been left.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"

namespace kd {
class Engine;
class SceneObject;
}  // namespace kd
class Gamemanager;

namespace kd::content {

struct MatchRecord {
    int number = 0;  // counted from 1
    int level = 0;
    bool won = false;
    int playerHp = 0;
    int opponentHp = 0;
    int kicks = 0;
    float seconds = 0.0f;  // game time from the scene's start to the knock-out
    std::string theme;     // the arena scene
    int variant = 0;       // its look
    int coins = 0;         // the balance after the result screen

    // "match <n> level <L> <won|lost> player_hp <h> opponent_hp <h> kicks <k> seconds <s>
    //  theme <scene> variant <v> coins <c>" (one line)
    std::string line() const;
};

class Autoplay {
public:
    explicit Autoplay(Engine& engine) : engine_(engine) {}

    // Enters the game at its start scene (or another entry scene); from there the bot moves on by
    // itself, through the result screens from one match to the next.
    void startGame();
    void startGame(const std::string& scene);
    // Enters the game if it has not been entered yet; otherwise nothing (the bot is already on its
    // way to the next match).
    void startMatch();
    // Before each frame: decides what to press or tap, and writes it into the engine's input.
    void beforeFrame();
    // After each frame: the record of a match once its result screen has been left.
    std::optional<MatchRecord> afterFrame();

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
    void watchMatch();
    void finish(bool won);

    Engine& engine_;
    bool entered_ = false;
    Ref<Gamemanager> match_;  // the director of the match being watched
    int matchesStarted_ = 0;
    int taps_ = 0;
    int upgrades_ = 0;
    int kicks_ = 0;
    bool playerKicking_ = false;
    bool opponentKicking_ = false;
    bool decided_ = false;
    bool boughtThisMatch_ = false;
    float startScreenSeenAt_ = -1.0f;
    bool meterSeen_ = false;
    float meterShownAt_ = 0.0f;
    float startedAt_ = 0.0f;
    float resultSeenAt_ = -1.0f;
    MatchRecord pending_;
    std::optional<MatchRecord> ready_;
};

}  // namespace kd::content
