#pragma once
// The analytics service: an asynchronous check of what it needs, then collection switched on.
// The check's completion may come from another thread; it may only switch collection on.
#include <functional>

namespace kd {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // `done(ok)` runs once the check is over, possibly on another thread.
    virtual void checkDependencies(std::function<void(bool ok)> done) = 0;
    // Safe from any thread.
    virtual void setCollectionEnabled(bool on) = 0;
    virtual bool collectionEnabled() const = 0;
};

}  // namespace kd
