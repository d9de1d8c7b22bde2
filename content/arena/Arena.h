#pragma once
// The five arena scenes "Theme1" .. "Theme5". Each holds its surroundings (floor, ring, stands with
// the audience, decoration, lights, the scene's look), the fight (content/match/MatchSetup.h) and
// the theme controller that gives the arena the look of the level: three looks per arena, from
// themes.json.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd {
class Camera;
class Engine;
}  // namespace kd

namespace kd::content {

class ArenaKit;
struct GameData;

struct ArenaDesign {
    std::string name;
    // What this arena's looks may name besides the parts every arena has.
    std::vector<std::string> parts;
    std::vector<std::string> groups;
    float fogStart = 45.0f;
    float fogEnd = 230.0f;
    // Lights, floor and ring, decoration, stands.
    std::function<void(ArenaKit&)> build;
};

// theme 1..5
const ArenaDesign& arenaDesign(int theme);
// The parts every arena has (floor, ring, mat, stands).
const std::vector<std::string>& commonArenaParts();

// Checks every look of themes.json against the arenas: the parts and decoration it names must be
// there (a DataError names the file, the look and the field).
void checkArenaLooks(const GameData& data);

// Registers the five scenes (after checking their looks).
void registerArenas(Engine& engine, const std::shared_ptr<const GameData>& data);

// Builds arena `theme` into the scene being built.
void buildArena(Engine& engine, int theme, const std::shared_ptr<const GameData>& data);

// Builds arena `theme` without its fight (no fighters, director or match interface), in the stored
// level's look seen through `camera`: a stage for screens outside the arena.
void buildArenaBackdrop(Engine& engine, int theme, const GameData& data, Camera& camera);

}  // namespace kd::content
