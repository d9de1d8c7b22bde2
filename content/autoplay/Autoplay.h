#pragma once
// The autoplay bot: plays the game the way a steady player would, for headless runs and
// play-through tests. It taps when the kick meter's pin is nearest the gauge's centre, on a point
// of the screen that holds no interface control, and reports each finished match.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"

namespace kd {
class Engine;
}
class Basescript;

namespace kd::content {

struct MatchRecord {
    int number = 0;  // counted from 1
    int level = 0;
    bool won = false;
    int playerHp = 0;
    int opponentHp = 0;
    int kicks = 0;
    float seconds = 0.0f;  // game time from the scene's start to the knock-out

    // "match <n> level <L> <won|lost> player_hp <h> opponent_hp <h> kicks <k> seconds <s>"
    std::string line() const;
};

class Autoplay {
public:
    explicit Autoplay(Engine& engine) : engine_(engine) {}

    // Enters the arena of the stored level.
    void startMatch();
    // Before each frame: decides whether to tap, and writes the tap into the engine's input.
    void beforeFrame();
    // After each frame: a record once a match has been decided and its end has played out.
    std::optional<MatchRecord> afterFrame();

    int tapsMade() const { return taps_; }

private:
    void countKicks();

    Engine& engine_;
    int matchesStarted_ = 0;
    int taps_ = 0;
    int kicks_ = 0;
    bool playerKicking_ = false;
    bool opponentKicking_ = false;
    bool decided_ = false;
    bool meterSeen_ = false;
    float meterShownAt_ = 0.0f;
    float startedAt_ = 0.0f;
    float decidedAt_ = 0.0f;
    MatchRecord pending_;
};

}  // namespace kd::content
