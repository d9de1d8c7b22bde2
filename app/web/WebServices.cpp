/*
 * Equips an engine for the browser in one call: the address options go over the settings first,
 * then each outside service gets its provider, which the engine's OutsideServices owns from then
 * on.
 */
#include "app/web/WebServices.h"

#include "app/services/SdlImageDecoder.h"
#include "app/web/BrowserAnalytics.h"
#include "app/web/BrowserHttpClient.h"
#include "app/web/BrowserLinkOpener.h"
#include "app/web/BrowserReminders.h"
#include "engine/core/Engine.h"
#include "engine/services/OutsideServices.h"
#include "game/services/ServiceSettings.h"
#include "game/services/TestAds.h"

namespace kd::app {

void installWebServices(Engine& engine, const Options& o) {
    OutsideServices& services = OutsideServices::of(engine);
    ServiceSettings& s = serviceSettings(engine);
    // An option that was not given leaves the setting as it was.
    if (o.catalogue) s.catalogueUrl = *o.catalogue;
    if (o.adUnit) s.adUnitId = *o.adUnit;
    if (o.package) s.packageId = *o.package;
    if (o.testDevice) s.testDeviceId = *o.testDevice;
    if (o.testAds) s.testMode = *o.testAds;
    // Comes after the options, so the packaged catalogue is used only when no address is set.
    // kDataRoot starts with a slash, which makes the path absolute.
    if (s.catalogueUrl.empty()) s.catalogueUrl = std::string("file://") + kDataRoot + "/catalogue/Apps.xml";
    // No advertising service in the page either: the local provider shows its marked test videos.
    services.ads = std::make_unique<TestAdProvider>(engine);
    services.http = std::make_unique<BrowserHttpClient>();
    services.images = std::make_unique<SdlImageDecoder>();
    services.links = std::make_unique<BrowserLinkOpener>();
    services.waitForRequests = false;  // the page never blocks; answers enter when they come
    // Reminders have an entry apart from kProgressEntry, which BrowserStore writes back whole.
    services.reminders = std::make_unique<BrowserReminders>(kRemindersEntry);
    services.analytics = std::make_unique<BrowserAnalytics>();
}

}  // namespace kd::app
