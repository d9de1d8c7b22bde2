#pragma once
// The spectators' animator controller: a breathing idle, twelve held standing poses chosen by the
// integer "pose" (1..12), and two cheers fired by the triggers "Cheer1" (arms up and a jump) and
// "Cheer2" (fist pumps), after which a spectator settles back into its pose.
#include <string>

#include "engine/animation/AnimationGraph.h"

namespace kd::content {

inline constexpr int kCrowdPoseCount = 12;

// Built once and shared by every spectator.
AnimationGraphPtr crowdController();

// "Pose1" .. "Pose12": the state that holds pose n.
std::string crowdPoseState(int pose);

}  // namespace kd::content
