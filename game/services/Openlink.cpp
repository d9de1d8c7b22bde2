/*
 * Passes an address through the link check and hands on only the form the check returns; a refusal
 * made here is logged and gives false.
 */
#include "game/services/Openlink.h"
#include "game/services/ServiceSettings.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/OutsideServices.h"

std::string Printable(std::string_view text) {
    std::string out(text.substr(0, 2048));
    // The cast matters where char is signed: byte 0xC3 would be negative and wrongly count as
    // below 0x20.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

bool Openlink(kd::Engine& engine, const std::string& address) {
    kd::OutsideServices* services = kd::OutsideServices::find(engine);
    // Missing services only leave the scheme empty here; the check still runs, so a bad address is
    // logged with its own reason.
    const std::string scheme = services ? kd::currentServiceSettings(engine).storeScheme : std::string();
    const kd::LinkCheck check = kd::checkLink(address, scheme);
    if (!check.address) {
        kd::log::info("Link not opened (" + check.why + "): " + Printable(address));
        return false;
    }
    if (!services || !services->links) {
        kd::log::info("Link not opened (no link opener): " + Printable(address));
        return false;
    }
    return services->links->open(*check.address);
}
