#pragma once
// The two pooled effects and the pool that hands them out: entry 0 the hit effect (a star-burst
// spark with debris flecks where the kick lands and a dust puff on the floor below), entry 1 the
// power object (a golden flare with rising embers and a ring on the floor). Both end by themselves
// and then deactivate their copy, which returns it to the pool.
namespace kd {
class Engine;
class SceneObject;
}  // namespace kd
class Poolmanager;

namespace kd::content {

// `floorY` is the arena floor's world height, where the dust and the ring spread.
SceneObject& buildHitEffect(Engine& engine, SceneObject* parent = nullptr, float floorY = 0.0f);
SceneObject& buildPowerObject(Engine& engine, SceneObject* parent = nullptr, float floorY = 0.0f);

// The arena's effect pool ("Poolmanager"): both effects kept as originals under a hidden holder, so
// they never play themselves, and copied on demand (at most 10 of each).
Poolmanager& buildEffectPool(Engine& engine, float floorY = 0.0f);

}  // namespace kd::content
