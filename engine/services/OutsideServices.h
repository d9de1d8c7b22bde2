#pragma once
// Where the game finds the services that reach outside the process. The app puts the real ones in;
// tests put doubles in; a missing one is a service the game goes without (no video loads, no
// catalogue arrives, no link opens), each with one log line where it is asked for.
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/services/Analytics.h"
#include "engine/services/Http.h"
#include "engine/services/Images.h"
#include "engine/services/Links.h"
#include "engine/services/PictureCache.h"
#include "engine/services/Reminders.h"
#include "engine/services/RewardedAds.h"
#include "engine/services/ServiceSettings.h"

namespace kd {

class Engine;

class OutsideServices : public Subsystem {
public:
    ServiceSettings settings;
    std::unique_ptr<AdProvider> ads;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<ImageDecoder> images;
    // Every picture from outside goes through it: one copy per address, within its budget.
    PictureCache pictures;
    std::unique_ptr<LinkOpener> links;
    std::unique_ptr<ReminderService> reminders;
    std::unique_ptr<AnalyticsService> analytics;
    // Headless and screenshot runs: every frame waits for the web requests in flight, so the game
    // sees each answer at the frame after its request, on any machine. In the window the game
    // never waits on the network.
    bool waitForRequests = false;

    // Declared in the order they go: the ad provider's views and the requests in flight end before
    // the engine's objects do.
    ~OutsideServices() override;

    // The engine's services, added empty when it has none yet.
    static OutsideServices& of(Engine& engine);
    // nullptr when the engine has none.
    static OutsideServices* find(const Engine& engine);

    // Hands over what the providers and the web client have finished since the last frame.
    void frameStart() override;
};

}  // namespace kd
