/*
 * Decides whether an address from outside may be opened and rewrites it into the form an opener
 * receives. checkLink tests the length, then every character, then the scheme and what that scheme
 * requires, and stops at the first failure with a reason in `why`. Only an address that passes
 * them all goes through defusedRest, which percent-encodes whatever does not shape it.
 * percentEncode is the stricter encoder, for a single value placed inside an address.
 */
#include "engine/services/Links.h"

#include <cctype>

#include "engine/log/Log.h"

namespace kd {

namespace {

constexpr std::size_t kMaxLinkLength = 2048;

// The cast matters here and in the other character tests: the cctype functions are undefined for a
// negative char.
bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The characters an address may hold (letters, digits, unreserved, reserved), '%' aside.
bool addressChar(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    switch (c) {
        case '-':
        case '.':
        case '_':
        case '~':
        case ':':
        case '/':
        case '?':
        case '#':
        case '[':
        case ']':
        case '@':
        case '!':
        case '$':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=':
            return true;
        default:
            return false;
    }
}

bool unreserved(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Writes one byte as '%' and two upper-case hex digits, high half first: '$' (0x24) becomes "%24".
void escape(std::string& out, char c) {
    static const char* hex = "0123456789ABCDEF";
    const auto u = static_cast<unsigned char>(c);
    out += '%';
    out += hex[u >> 4];
    out += hex[u & 15];
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// What follows the scheme, for an opener: the characters that shape the address stay (the "//"
// before the host, ':' '[' ']' in the host, '/' in the path, the '?' and '#' that begin the
// query and the fragment, '=' and '&' after them: a query of two parameters stays two) and so do
// escapes already made; every other character outside the unreserved set is percent-encoded. The
// opener is started directly, so no shell reads the '&'; the rest keeps an opener script or
// command line downstream from taking a part of the address for something else.
std::string defusedRest(std::string_view rest) {
    // The part only moves forward, and it decides which characters keep their meaning:
    // "//h.x/a&b?c=1&d=2" becomes "//h.x/a%26b?c=1&d=2", since '&' separates parameters only after
    // the '?'.
    enum class Part { Host, Path, Query, Fragment };
    std::string out;
    out.reserve(rest.size());
    Part part = Part::Path;
    std::size_t i = 0;
    if (rest.substr(0, 2) == "//") {
        out += "//";
        part = Part::Host;
        i = 2;
    }
    for (; i < rest.size(); ++i) {
        const char c = rest[i];
        // '%' stays, so "%20" does not turn into "%2520" and a second pass changes nothing. It
        // also means a stray '%' passes through; checkLink refuses those beforehand.
        bool keep = unreserved(c) || c == '%';
        // Only the first '#' begins the fragment; a later one is encoded as "%23". In the same way
        // a '?' or '/' after the query has begun is encoded.
        if (!keep && c == '#' && part != Part::Fragment) {
            part = Part::Fragment;
            keep = true;
        } else if (!keep && c == '?' && (part == Part::Host || part == Part::Path)) {
            part = Part::Query;
            keep = true;
        } else if (!keep && c == '/' && (part == Part::Host || part == Part::Path)) {
            part = Part::Path;
            keep = true;
        } else if (!keep) {
            keep = (part == Part::Host && (c == ':' || c == '[' || c == ']')) ||
                   ((part == Part::Query || part == Part::Fragment) && (c == '=' || c == '&'));
        }
        if (keep)
            out += c;
        else
            escape(out, c);
    }
    return out;
}

}  // namespace

std::string defusedAddress(std::string_view address) {
    // The first ':' ends the scheme, which is copied unchanged. Without one the whole text is
    // treated as the rest.
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) return defusedRest(address);
    return std::string(address.substr(0, colon + 1)) + defusedRest(address.substr(colon + 1));
}

// Here '%' is encoded too, unlike in defusedRest, so "50%" becomes "50%25". Encoding the same
// value twice therefore changes it again.
std::string percentEncode(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (unreserved(c))
            out += c;
        else
            escape(out, c);
    }
    return out;
}

LinkCheck checkLink(std::string_view address, std::string_view storeScheme) {
    LinkCheck r;
    if (address.empty()) {
        r.why = "an empty address";
        return r;
    }
    if (address.size() > kMaxLinkLength) {
        r.why = "an address longer than " + std::to_string(kMaxLinkLength) + " characters";
        return r;
    }
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        if (c == '%') {
            // Both digits must lie within the address: "%4" at the very end is refused before
            // anything past it is read.
            if (i + 2 >= address.size() || !isHex(address[i + 1]) || !isHex(address[i + 2])) {
                r.why = "a '%' not followed by two hex digits";
                return r;
            }
            continue;
        }
        if (!addressChar(c)) {
            // Going through unsigned char reports a byte above 127 as 128 to 255, not as a
            // negative number.
            r.why = "a character an address cannot hold (code " +
                    std::to_string(int(static_cast<unsigned char>(c))) + ")";
            return r;
        }
    }
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(address[0]))) {
        r.why = "no scheme";
        return r;
    }
    // This also catches a ':' that comes later in an address without a scheme: in "host/a:b" the
    // '/' stands before it, so it is refused.
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = address[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
            r.why = "no scheme";
            return r;
        }
    }
    // Lower-cased for the comparisons only; the address handed back keeps the scheme as it was
    // written.
    const std::string scheme = lower(address.substr(0, colon));
    const std::string_view rest = address.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//") {
            r.why = "a web address without a host";
            return r;
        }
        const std::string_view after = rest.substr(2);
        const std::string_view authority = after.substr(0, after.find_first_of("/?#"));
        if (authority.empty() || authority.front() == ':') {
            r.why = "a web address without a host";
            return r;
        }
        // user@host hides the real host from a reader of the address.
        if (authority.find('@') != std::string_view::npos) {
            r.why = "a web address with a user name before its host";
            return r;
        }
    } else if (!storeScheme.empty() && scheme == lower(storeScheme)) {
        if (rest.empty()) {
            r.why = "a store address with nothing after the scheme";
            return r;
        }
    } else {
        r.why = "the scheme \"" + scheme + "\" is not opened";
        return r;
    }
    // `colon` is the first one, so this gives the same text as defusedAddress. `address` is set
    // only here, which is how a caller tells acceptance from refusal.
    std::string out(address.substr(0, colon + 1));
    out += defusedRest(rest);
    r.address = std::move(out);
    return r;
}

// Reports success although nothing is started, so a caller goes on as it would after a real
// opening.
bool LoggedLinkOpener::open(const std::string& address) {
    log::info("Not opening " + address + " (this run opens no other programs)");
    return true;
}

}  // namespace kd
