#pragma once
// Everything the designers decide in data files, read and checked once when the game starts:
// levels.json, characters.json and themes.json in one folder. Any fault throws a DataError that
// names the file, the row and the field.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/data/CharacterTable.h"
#include "content/data/LevelTable.h"
#include "content/data/ThemeTable.h"
#include "game/progression/Leveldata.h"
#include "game/progression/PlayerData.h"

namespace kd::content {

struct GameData {
    std::shared_ptr<const Leveldata> levels;
    std::shared_ptr<const PlayerData> players;  // the per-character table, from the roster
    Roster roster;
    std::vector<ArenaTheme> arenas;
    std::string themesFile;  // for errors found when the arenas check their looks
};

// The source tree's data folder (defined by kickduel_content_source, for tests and tools).
std::filesystem::path dataDirectory();

// Reads the three files from `folder`.
std::shared_ptr<const GameData> loadGameData(const std::filesystem::path& folder = dataDirectory());

}  // namespace kd::content
