/*
 * Polls the match's finish flag and acts only when it differs from cleared_, so a slide starts
 * once per change, not every frame.
 */
#include "content/interface/Finishclearance.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/match/Gamemanager.h"

namespace kd::content {

void Finishclearance::onAfterFrame() {
    const Gamemanager* gm = Gamemanager::Instance();
    const bool finishing = gm && gm->Checkfinishmove;
    if (finishing == cleared_ || !header) return;
    // Stored before the return below, so a finish that ends the match counts as handled and starts
    // no late slide back if Stopchecking clears.
    cleared_ = finishing;
    // The match is over: the interface's slide-out of all bands has the header now.
    if (!finishing && Gamemanager::Stopchecking) return;
    glm::vec3 target = header->transform().positionInParent();
    target.y = finishing ? offset : 0.0f;
    const TweenOptions opts{finishing ? outTime : backTime, 0.0f, TweenEase::EaseInOutExpo,
                            TweenSpace::Local};
    if (Tweens* tweens = engine().subsystem<Tweens>())
        tweens->moveTo(*header, target, opts);
    else
        header->transform().setPositionInParent(target);
}

}  // namespace kd::content
