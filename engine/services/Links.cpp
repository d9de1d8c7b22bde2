#include "engine/services/Links.h"

#include <cctype>

#include "engine/log/Log.h"

namespace kd {

namespace {

constexpr std::size_t kMaxLinkLength = 2048;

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

// Allowed in an address, but a shell or a careless opener script would act on them.
bool shellSpecial(char c) {
    switch (c) {
        case '!':
        case '$':
        case '\'':
        case '(':
        case ')':
        case '*':
        case ';':
            return true;
        default:
            return false;
    }
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string percentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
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
            if (i + 2 >= address.size() || !isHex(address[i + 1]) || !isHex(address[i + 2])) {
                r.why = "a '%' not followed by two hex digits";
                return r;
            }
            continue;
        }
        if (!addressChar(c)) {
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
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = address[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
            r.why = "no scheme";
            return r;
        }
    }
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
    std::string out;
    out.reserve(address.size());
    static const char* hex = "0123456789ABCDEF";
    for (char c : address) {
        if (shellSpecial(c)) {
            const auto u = static_cast<unsigned char>(c);
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    r.address = std::move(out);
    return r;
}

bool LoggedLinkOpener::open(const std::string& address) {
    log::info("Not opening " + address + " (this run opens no other programs)");
    return true;
}

}  // namespace kd
