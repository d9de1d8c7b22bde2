/*
 * Polls the web client and then the ad provider, skipping an absent one. of() adds the services
 * when the engine has none, while find() leaves the engine as it is.
 */
#include "engine/services/OutsideServices.h"

#include "engine/core/Engine.h"

namespace kd {

OutsideServices::~OutsideServices() = default;

void OutsideServices::frameStart() {
    if (http) http->poll(waitForRequests);
    if (ads) ads->poll();
}

OutsideServices& OutsideServices::of(Engine& engine) {
    if (OutsideServices* s = engine.subsystem<OutsideServices>()) return *s;
    return engine.addSubsystem<OutsideServices>();
}

OutsideServices* OutsideServices::find(const Engine& engine) {
    return engine.subsystem<OutsideServices>();
}

}  // namespace kd
