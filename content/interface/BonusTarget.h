#pragma once
// The bonus-level target: a padded training dummy on a weighted stand, built like a fighter (a root
// with a capsule and a body, physics bodies for its parts, an animation controller that wobbles on
// "Lowkick", "Midkick" and "Highkick") and carrying the target's script. Knocked out, its parts fly
// apart. And a bonus arena set-up: the interface, the director and the target, for tests and for the
// window.
#include <glm/vec3.hpp>

namespace kd {
class Engine;
class SceneObject;
}  // namespace kd
class AIproperty;

namespace kd::content {

inline constexpr const char* kBonusTargetTemplate = "Bonustarget";

// Registers the template "Bonustarget".
void registerBonusTarget(Engine& engine);

// A copy of the target standing at `position`, turned by `yawDegrees`, with `health`; nullptr when
// the template is not registered.
AIproperty* placeBonusTarget(Engine& engine, glm::vec3 position, float yawDegrees, int health);

}  // namespace kd::content
