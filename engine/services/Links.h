#pragma once
// Opening an address in the desktop's browser or store app. Addresses come from outside (the
// catalogue), so only web addresses and the store's own scheme are opened, each checked character
// by character, and the opener is started directly with the address as one argument, never
// through a shell.
#include <optional>
#include <string>
#include <string_view>

namespace kd {

struct LinkCheck {
    std::optional<std::string> address;  // the address to open, when it may be opened
    std::string why;                     // otherwise one line saying why not
};

// http and https with a host, or `storeScheme` (lower case) when it is not empty. Refused: other
// schemes, control characters, spaces, characters outside those an address may hold, addresses
// longer than 2048. The answer is defusedAddress() of the address.
LinkCheck checkLink(std::string_view address, std::string_view storeScheme);

// The address as the opener gets it: what shapes it stays (the scheme and its ':', the "//" before
// the host, ':' '[' ']' in the host, '/' in the path, the '?' and '#' that begin the query and the
// fragment, '=' and '&' after them, escapes already made); every other character outside the
// unreserved set (letters, digits, - . _ ~), ';' '$' '\'' '(' ')' '*' '!' '+' ',' '@' among them and
// '&' in the path, is percent-encoded, so no shell or opener script downstream can act on it.
// Applying it twice changes nothing more.
std::string defusedAddress(std::string_view address);

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Opens an address already passed by checkLink; false (after one line) when it could not start.
    virtual bool open(const std::string& address) = 0;
};

// For runs nobody watches (headless, screenshots): starts no program, only writes one log line
// naming the address it would have opened.
class LoggedLinkOpener final : public LinkOpener {
public:
    bool open(const std::string& address) override;
};

// Percent-encodes everything but letters, digits and - . _ ~ (for a query value).
std::string percentEncode(std::string_view text);

}  // namespace kd
