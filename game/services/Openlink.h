#pragma once
// Opening an address from the game: checked (web addresses and the store's scheme only), then
// handed to the link opener, which starts the desktop's opener directly. A refused or failed
// address is one log line and nothing else.
#include <string>
#include <string_view>

namespace kd {
class Engine;
}

bool Openlink(kd::Engine& engine, const std::string& address);

// The text with every control character shown as '?', so an address from outside cannot forge
// lines of the log.
std::string Printable(std::string_view text);
