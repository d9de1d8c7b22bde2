/*
 * Creates a substitute ad manager when none is registered, keeps it across scenes, and answers its
 * next-scene call by loading scene 1.
 */
#include "content/progression/StandinAdManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace kd::content {

void StandinAdManager::Callnextscene() {
    engine().loadScene(1);
}

void ensureAdManager(Engine& engine) {
    if (AdManager::Instance()) return;
    SceneObject& o = engine.createObject("AdManager");
    o.keepAcrossScenes();
    o.addComponent<StandinAdManager>();
}

}  // namespace kd::content
