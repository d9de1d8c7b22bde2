#pragma once
// The character templates of the templates folder:
//   "Commonplayer" + n  for each roster character n: the fighter with its own body, both the player
//                       and the AI controller (the spawner takes off the one a side does not need)
//                       and the character's portrait for the health panel;
//   "Commonplayer" + t  for each bonus target t: the breakable training dummy;
//   "Rostermodel" + n   the display model the roster shows: the same figure without physics or
//                       controllers, on the showroom's layer.
#include <string>

namespace kd {
class Engine;
}

namespace kd::content {

struct Roster;

inline constexpr int kShowroomLayer = 14;
inline constexpr const char* kDisplayModelPrefix = "Rostermodel";

void registerCharacterTemplates(Engine& engine, const Roster& roster);

}  // namespace kd::content
