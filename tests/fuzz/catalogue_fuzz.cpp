// libFuzzer target: reading a catalogue that came from the web. Whatever the bytes, reading must
// neither crash nor hang nor grow without bound, and what it hands on keeps its promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/services/Links.h"
#include "game/services/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (kd::log::setStderrQuiet(), true);  // millions of refusals
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Catalogue c = Readcatalogue(text);
    if (c.ok() == c.apps.empty()) std::abort();  // read: some apps; refused: none
    if (c.apps.size() > Cataloguemaxapps) std::abort();
    for (const Catalogueapp& app : c.apps) {
        (void)Parselevelnumber(app.values[3]);
        for (int at : {0, 7, 9, 11}) {
            const kd::LinkCheck link = kd::checkLink(app.values[static_cast<std::size_t>(at)], "store");
            if (link.address) {
                // An address let through holds no character a shell or an opener could act on. An '&'
                // between a query's parameters stays one: the opener is started directly, never
                // through a shell, and the promoted app's page needs all of its parameters.
                for (char ch : *link.address)
                    if (static_cast<unsigned char>(ch) <= 0x20 || ch == '`' || ch == '$' || ch == ';' ||
                        ch == '|' || ch == '\'' || ch == '"' || ch == '(' || ch == ')' || ch == '\\' ||
                        ch == '<' || ch == '>')
                        std::abort();
            }
        }
    }
    return 0;
}
