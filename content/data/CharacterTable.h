#pragma once
// The roster as the designers wrote it in characters.json: twenty characters, each with its look,
// how it is unlocked, and its own starting health and power (the per-character table); and the
// breakable targets that bonus levels use in place of an opponent.
#include <string>
#include <vector>

#include "content/fighter/FighterLook.h"
#include "game/progression/PlayerData.h"

namespace kd::content {

inline constexpr int kRosterSize = 20;

struct RosterCharacter {
    enum class Unlock { FromStart, Coins, Videos };

    int index = 0;  // 1..20; its template is "Commonplayer" + index
    FighterLook look;
    Unlock unlock = Unlock::Coins;
    int price = 0;   // coins
    int videos = 0;  // rewarded videos, 1..9
    PlayerInfo table;
};

struct RosterTarget {
    int index = 0;  // its template number, above the roster's
    std::string name;
};

struct Roster {
    std::vector<RosterCharacter> characters;  // element k: character k + 1
    std::vector<RosterTarget> targets;

    const RosterCharacter* character(int index) const;
    bool isTarget(int index) const;
};

// Reads and checks characters.json (given as text; `file` names it in errors).
Roster parseCharacters(const std::string& text, const std::string& file);

}  // namespace kd::content
