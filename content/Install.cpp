#include "content/Install.h"

#include "content/arena/Arena.h"
#include "content/crowd/Spectators.h"
#include "content/data/GameData.h"
#include "content/interface/BonusTarget.h"
#include "content/progression/LevelEntry.h"
#include "content/progression/ProgressionScreens.h"
#include "content/roster/CharacterTemplates.h"
#include "content/sound/SoundClips.h"
#include "content/sound/SoundTemplates.h"
#include "content/start/StartScenes.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Lighting.h"
#include "engine/tween/Tweens.h"

namespace kd::content {

void install(Engine& engine, const ContentFolders& folders) {
    // The designers' data first: with a fault in it nothing else is set up.
    const auto data = loadGameData(folders.data);
    checkArenaLooks(*data);

    setSoundFolder(folders.sounds);

    // The engine's services, in the order the frame runs them.
    if (!engine.subsystem<PhysicsWorld>()) engine.addSubsystem<PhysicsWorld>();
    if (!engine.subsystem<AnimationSystem>()) engine.addSubsystem<AnimationSystem>(engine);
    if (!engine.subsystem<Tweens>()) engine.addSubsystem<Tweens>();
    // The app puts its device mixer in first; headless runs hear nothing but keep the sources'
    // playing state right.
    if (!engine.subsystem<AudioMixer>()) engine.addSubsystem<NullMixer>(engine);
    Lighting::of(engine);

    // Templates, registered by name.
    registerSoundTemplates(engine);
    registerSpectatorTemplates(engine);
    registerBonusTarget(engine);
    registerCharacterTemplates(engine, data->roster);

    // Scenes, by build index: the start scene (0) and the menu (1) first, then the rest.
    registerStartScenes(engine, data);
    registerLevelEntry(engine);
    registerArenas(engine, data);
    installProgressionLinks();
}

}  // namespace kd::content
