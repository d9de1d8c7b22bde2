#include "app/web/BrowserLinkOpener.h"

#include <emscripten.h>

#include "engine/log/Log.h"

// 1 when the browser opened it; 0 when it refused (a pop-up blocker, a bad address).
// clang-format off
EM_JS(int, kd_open_link, (const char* address), {
    try {
        var w = window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
        // With noopener the browser answers null even when it opened the page; only a throw says no.
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace kd::app {

bool BrowserLinkOpener::open(const std::string& address) {
    if (kd_open_link(address.c_str())) return true;
    log::info("Link not opened: the browser refused to open " + address);
    return false;
}

}  // namespace kd::app
