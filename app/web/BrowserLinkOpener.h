#pragma once
// Opens addresses from the page: a new browsing context with no way back to the game's page
// (noopener). Web addresses open in a new tab; a store address is handed to the browser, which
// passes it to the phone's store app when one is there. The address has passed checkLink; it is
// handed over as one string and never put into script or markup.
#include "engine/services/Links.h"

namespace kd::app {

class BrowserLinkOpener final : public LinkOpener {
public:
    bool open(const std::string& address) override;
};

}  // namespace kd::app
