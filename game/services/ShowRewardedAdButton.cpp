/*
 * Hooks the button on its own object, if there is one; the ad manager is looked up at each click,
 * and without one the click does nothing.
 */
#include "game/services/ShowRewardedAdButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/services/AdManager.h"

void ShowRewardedAdButton::start() {
    if (kd::Button* b = object().getComponent<kd::Button>())
        b->onClick.addListener([] {
            if (AdManager* ads = AdManager::Instance()) ads->ShowRewarded();
        });
}
