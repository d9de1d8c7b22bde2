#include "content/Install.h"

#include "content/arena/Arena.h"
#include "content/crowd/Spectators.h"
#include "content/interface/BonusTarget.h"
#include "content/sound/SoundTemplates.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"

namespace kd::content {

void install(Engine& engine) {
    // The engine's services, in the order the frame runs them.
    if (!engine.subsystem<PhysicsWorld>()) engine.addSubsystem<PhysicsWorld>();
    if (!engine.subsystem<AnimationSystem>()) engine.addSubsystem<AnimationSystem>(engine);
    if (!engine.subsystem<Tweens>()) engine.addSubsystem<Tweens>();
    // The app puts its device mixer in first; headless runs hear nothing but keep the sources'
    // playing state right.
    if (!engine.subsystem<AudioMixer>()) engine.addSubsystem<NullMixer>(engine);
    RenderSettings::of(engine);

    registerSoundTemplates(engine);
    registerSpectatorTemplates(engine);
    registerBonusTarget(engine);
    registerArenas(engine);
}

}  // namespace kd::content
