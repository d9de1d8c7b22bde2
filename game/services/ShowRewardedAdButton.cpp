/*
 * Subscribes the object's button so that a tap asks whichever ad manager then exists to show its
 * video.
 */
#include "game/services/ShowRewardedAdButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/services/AdManager.h"

void ShowRewardedAdButton::onFirstFrame() {
    if (kd::Button* b = object().findComponent<kd::Button>())
        b->onTap.subscribe([] {
            if (AdManager* ads = AdManager::Instance()) ads->ShowRewarded();
        });
}
