/*
 * Keeps the collection switch as one in-memory flag and answers the dependency check before the
 * call returns.
 */
#include "app/web/BrowserAnalytics.h"

#include "engine/log/Log.h"

namespace kd::app {

void BrowserAnalytics::checkDependencies(std::function<void(bool ok)> done) {
    if (done) done(true);
}

void BrowserAnalytics::setCollectionEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    log::info(std::string("Analytics collection ") + (on ? "on" : "off") + " (kept in this page)");
}

}  // namespace kd::app
