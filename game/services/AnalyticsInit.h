#pragma once
// Starts the analytics service on its object's first frame: the service checks what it needs and,
// whatever the outcome, collection is switched on when the check completes (perhaps on another
// thread; the completion touches nothing of the game).
#include "engine/core/Component.h"

class AnalyticsInit : public kd::ComponentOf<AnalyticsInit> {
protected:
    void onFirstFrame() override;
};
