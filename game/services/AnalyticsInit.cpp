#include "game/services/AnalyticsInit.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/OutsideServices.h"

void AnalyticsInit::onFirstFrame() {
    kd::OutsideServices* s = kd::OutsideServices::find(engine());
    if (!s || !s->analytics) {
        kd::log::info("No analytics service");
        return;
    }
    // The service outlives its own check (it waits for it when it goes), so the pointer holds.
    kd::AnalyticsService* service = s->analytics.get();
    service->checkDependencies([service](bool) { service->setCollectionEnabled(true); });
}
