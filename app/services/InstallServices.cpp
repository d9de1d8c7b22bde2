/*
 * Settles the settings in layers, each later source overwriting the one before, and stores the
 * result in the engine. It then fills the engine's OutsideServices with implementations that
 * object owns. The overrides also steer this second step, choosing the link opener, whether
 * requests are waited for and whether pixels are kept.
 */
#include "app/services/InstallServices.h"

#include "app/services/CurlHttpClient.h"
#include "app/services/SdlImageDecoder.h"
#include "app/services/SpawnLinkOpener.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/OutsideServices.h"
#include "engine/services/SqliteReminders.h"
#include "engine/store/DataDirectory.h"
#include "game/services/TestAds.h"

namespace kd::app {

std::string bundledCatalogue(const std::filesystem::path& dataRoot) {
    std::error_code ec;
    // Failure lands in ec instead of throwing; the path is then used as given, possibly relative.
    std::filesystem::path p = std::filesystem::absolute(dataRoot / "catalogue" / "Apps.xml", ec);
    if (ec) p = dataRoot / "catalogue" / "Apps.xml";
    // Percent-encoded: an install under a folder with a blank or a '#' in its name stays one address.
    return fileAddressOf(p.lexically_normal());
}

ServiceSettings resolveSettings(const std::filesystem::path& dataDir, const ServiceOverrides& o) {
    ServiceSettings s;
    std::string why;
    const std::filesystem::path& settingsDir = o.settingsDir.empty() ? dataDir : o.settingsDir;
    if (!o.ignoreSettingsFile && !readServiceSettings(settingsDir / kServiceSettingsFile, s, why))
        log::error(why);
    // A present override wins even when empty or false: testAds = false beats a true from the
    // file, and an empty catalogue leads to the bundled one below.
    if (o.catalogue) s.catalogueUrl = *o.catalogue;
    if (o.adUnit) s.adUnitId = *o.adUnit;
    if (o.package) s.packageId = *o.package;
    if (o.testDevice) s.testDeviceId = *o.testDevice;
    if (o.testAds) s.testMode = *o.testAds;
    if (o.storePage) s.storePage = *o.storePage;
    if (o.storeScheme) s.storeScheme = *o.storeScheme;
    if (s.catalogueUrl.empty()) s.catalogueUrl = bundledCatalogue(o.dataRoot);
    return s;
}

void installServices(Engine& engine, const std::filesystem::path& dataDir, const ServiceOverrides& o) {
    OutsideServices& services = OutsideServices::of(engine);
    serviceSettings(engine) = resolveSettings(dataDir, o);
    // There is no advertising service on the desktop: the local provider shows its test videos,
    // marked as such, whatever the test switch says.
    services.ads = std::make_unique<TestAdProvider>(engine);
    // Only the CA file varies; the timeouts and the limit of four requests stay at their defaults.
    CurlOptions curl;
    curl.caFile = o.caFile;
    services.http = std::make_unique<CurlHttpClient>(curl);
    services.images = std::make_unique<SdlImageDecoder>(/*keepPixels=*/!o.nothingDrawn);
    if (o.unattended)
        services.links = std::make_unique<LoggedLinkOpener>();
    else
        services.links = std::make_unique<SpawnLinkOpener>();
    services.waitForRequests = o.unattended;
    // Reminders and analytics stay in dataDir even when settingsDir points elsewhere, since that
    // moves only the settings file.
    services.reminders = std::make_unique<SqliteReminders>(dataDir / progressFileName);
    services.analytics = std::make_unique<LocalAnalytics>(dataDir / "analytics.log");
}

}  // namespace kd::app
