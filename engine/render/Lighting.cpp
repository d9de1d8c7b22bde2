/*
 * Adds the engine's one Lighting on demand; a created SceneEnvironment overwrites it whole.
 */
#include "engine/render/Lighting.h"

#include "engine/core/Engine.h"

namespace kd {

Lighting& Lighting::of(Engine& engine) {
    if (auto* s = engine.subsystem<Lighting>()) return *s;
    return engine.addSubsystem<Lighting>();
}

void SceneEnvironment::onCreated() {
    // Copies values, but the sky pointer stays shared with this component.
    Lighting::of(engine()).apply(settings);
}

}  // namespace kd
