/*
 * Supplies an ad manager that outlives scene changes, created only if none is registered yet; its
 * Callnextscene goes to scene 1.
 */
#include "content/progression/StandinAdManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace kd::content {

void StandinAdManager::Callnextscene() {
    engine().changeScene(1);
}

void ensureAdManager(Engine& engine) {
    if (AdManager::Instance()) return;
    SceneObject& o = engine.createObject("AdManager");
    o.keepAcrossScenes();
    o.attach<StandinAdManager>();
}

}  // namespace kd::content
