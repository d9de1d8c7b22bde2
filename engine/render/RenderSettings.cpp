/*
 * Keeps one RenderSettings per engine, added on first request, and applies a SceneEnvironment's
 * settings to it on awake.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace kd {

RenderSettings& RenderSettings::of(Engine& engine) {
    if (auto* s = engine.subsystem<RenderSettings>()) return *s;
    return engine.addSubsystem<RenderSettings>();
}

void SceneEnvironment::awake() {
    RenderSettings::of(engine()).apply(settings);
}

}  // namespace kd
