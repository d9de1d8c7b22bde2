/*
 * Reads the three designer files from one folder into a single GameData, shared as read-only. The
 * roster has to come first, since the levels are checked against it and the player table is copied
 * from it. A fault in any file throws before anything is returned.
 */
#include "content/data/GameData.h"

#include <fstream>
#include <sstream>

#include "content/data/DataError.h"

namespace kd::content {

namespace {

std::string readFile(const std::filesystem::path& path) {
    // Binary mode hands the parser the bytes as they are, without translating line endings.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path.string() + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::shared_ptr<const GameData> loadGameData(const std::filesystem::path& folder) {
    auto data = std::make_shared<GameData>();
    const auto characters = folder / "characters.json";
    const auto levels = folder / "levels.json";
    const auto themes = folder / "themes.json";
    data->roster = parseCharacters(readFile(characters), characters.string());
    data->levels =
        std::make_shared<const Leveldata>(parseLevels(readFile(levels), levels.string(), data->roster));
    auto players = std::make_shared<PlayerData>();
    // Keeps roster order, so element k holds the values of character k + 1.
    for (const RosterCharacter& c : data->roster.characters) players->Allplayersinfo.push_back(c.table);
    data->players = std::move(players);
    data->arenas = parseThemes(readFile(themes), themes.string());
    data->themesFile = themes.string();
    return data;
}

}  // namespace kd::content
