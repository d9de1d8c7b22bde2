#pragma once
// Analytics in the browser: nothing leaves the page. The start-up check has nothing to wait for
// (no folder to write), so it reports at once; switching collection on notes it in the log.
#include "engine/services/Analytics.h"

namespace kd::app {

class BrowserAnalytics final : public AnalyticsService {
public:
    void checkDependencies(std::function<void(bool ok)> done) override;
    void setCollectionEnabled(bool on) override;
    bool collectionEnabled() const override { return enabled_; }

private:
    bool enabled_ = false;
};

}  // namespace kd::app
