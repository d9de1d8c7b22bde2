#include "content/Install.h"

#include "content/arena/Arena.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"

namespace kd::content {

void install(Engine& engine) {
    RenderSettings::of(engine);
    registerArenas(engine);
}

}  // namespace kd::content
