#pragma once
// A button that shows the loaded rewarded video for nobody in particular: it sets no request code
// and no flag, so its video pays nothing.
#include "engine/core/Component.h"

class ShowRewardedAdButton : public kd::ComponentOf<ShowRewardedAdButton> {
protected:
    void onFirstFrame() override;
};
