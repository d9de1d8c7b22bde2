#pragma once
// A fingerprint of what the game is doing: the clock, the random generator's draws and every
// live object's name, active flag and placement. Two runs with the same digest at the same frame
// are, as far as anyone could see, the same run; replays compare it to notice a build that plays a
// recording differently.
#include <cstdint>

namespace kd {

class Engine;

std::uint64_t stateDigest(Engine& engine);

}  // namespace kd
