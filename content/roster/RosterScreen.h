#pragma once
// The roster screen over the arena: a grid of the twenty characters' tiles, the current character's
// model in a showroom (its own camera and layer, on only while the roster is open), its name and
// figures, and the Select, Watch-video and Buy controls. Opened as the match interface's upgrade
// page.
namespace kd {
class Engine;
}
class Characterscontainer;

namespace kd::content {

struct Roster;

inline constexpr int kRosterSortOrder = 30;  // over the match interface

Characterscontainer& buildRosterScreen(Engine& engine, const Roster& roster);

}  // namespace kd::content
