#pragma once
// The level table as the designers wrote it in levels.json: a row per level for the first levels,
// and the rule that continues it for every level after the last row.
#include <string>

#include "content/data/CharacterTable.h"
#include "game/progression/Leveldata.h"
#include "game/progression/Offers.h"

namespace kd::content {

// Levels the table must write out before its rule takes over.
inline constexpr int kWrittenLevelsAtLeast = 60;
// Every fifth level is a bonus level (a rule of the game): its row names a target instead of a fighter.
inline constexpr int kBonusEvery = ::kBonusEvery;

// Reads and checks levels.json against the roster (the opponents and targets must exist).
Leveldata parseLevels(const std::string& text, const std::string& file, const Roster& roster);

}  // namespace kd::content
