#pragma once
// Watches the matches being played, whoever plays them (the bot, a person, a replay), and reports
// each one once its arena has been left: the result screen was answered and the game moved on.
// It only looks; it never writes input, so a replay reports the same lines as the run it replays.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"

namespace kd {
class Engine;
}  // namespace kd
class Gamemanager;

namespace kd::drivers {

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
    int coins = 0;         // the balance once the arena was left

    // "match <n> level <L> <won|lost> player_hp <h> opponent_hp <h> kicks <k> seconds <s>
    //  theme <scene> variant <v> coins <c>" (one line)
    std::string line() const;
};

class MatchWatcher {
public:
    explicit MatchWatcher(Engine& engine) : engine_(engine) {}

    // After each frame: the record of a match once its arena has been left.
    std::optional<MatchRecord> afterFrame();

private:
    Engine& engine_;
    Ref<Gamemanager> match_;  // the director of the match being watched
    bool watching_ = false;   // match_ was set: its going away ends the match
    int matchesStarted_ = 0;
    int kicks_ = 0;
    bool playerKicking_ = false;
    bool opponentKicking_ = false;
    bool decided_ = false;
    float startedAt_ = 0.0f;
    MatchRecord pending_;
};

}  // namespace kd::drivers
