#include "engine/effects/EffectAutoDisable.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleBurst.h"

namespace kd {

namespace {
constexpr std::string_view kCheck = "Checkparticles";
}

void EffectAutoDisable::onEnabled() {
    // A copy shown again before its last check ran keeps one chain of checks, not two.
    cancelDelayedCall(kCheck);
    callLater(kCheck, kCheckSeconds);
}

void EffectAutoDisable::check() {
    if (!object().activeInTree()) return;  // already put away; the next enable starts over
    std::vector<ParticleBurst*> bursts;
    object().findAllInChildren(bursts);
    for (ParticleBurst* b : bursts)
        if (b->isPlaying()) {
            callLater(kCheck, kCheckSeconds);
            return;
        }
    object().setOn(false);
}

bool EffectAutoDisable::receive(std::string_view operation) {
    if (operation != kCheck) return false;
    check();
    return true;
}

}  // namespace kd
