#include "engine/effects/EffectAutoDisable.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleBurst.h"

namespace kd {

namespace {
constexpr std::string_view kCheck = "Checkparticles";
}

void EffectAutoDisable::onEnable() {
    // A copy shown again before its last check ran keeps one chain of checks, not two.
    cancelInvoke(kCheck);
    invoke(kCheck, kCheckSeconds);
}

void EffectAutoDisable::check() {
    if (!object().activeInHierarchy()) return;  // already put away; the next enable starts over
    std::vector<ParticleBurst*> bursts;
    object().getComponentsInChildren(bursts);
    for (ParticleBurst* b : bursts)
        if (b->isPlaying()) {
            invoke(kCheck, kCheckSeconds);
            return;
        }
    object().setActive(false);
}

bool EffectAutoDisable::receive(std::string_view operation) {
    if (operation != kCheck) return false;
    check();
    return true;
}

}  // namespace kd
