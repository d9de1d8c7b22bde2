/*
 * Turns local paths into file addresses and back, working byte by byte. Encoding escapes '%'
 * itself, so decoding gives back the bytes of an absolute path. The decoder first asks
 * addressScheme whether the address is a file address at all.
 */
#include "engine/services/FileAddress.h"

#include <cctype>

namespace kd {

namespace {

// The value of one hex digit in either case, or -1, which callers test before they combine two
// digits.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string addressScheme(std::string_view address) {
    const auto colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string s(address.substr(0, colon));
    for (char& c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // A scheme begins with a letter. s[0] exists because a colon at position 0 was refused above.
    return std::isalpha(static_cast<unsigned char>(s[0])) ? s : std::string();
}

std::string fileAddressOf(const std::filesystem::path& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (char c : path.string()) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

std::optional<std::filesystem::path> pathOfFileAddress(std::string_view address) {
    // A scheme of "file" means the colon is at index 4, so substr(4, 3) cannot start past the end.
    if (addressScheme(address) != "file" || address.substr(4, 3) != "://") return std::nullopt;
    std::string_view rest = address.substr(7);
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    // The slash that ends the host is kept, as it is the root of the path.
    rest = rest.substr(slash);
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '?' || c == '#') break;
        if (c == '%') {
            // Both digits must lie inside the text: in "/a%2" the '%' is at 2, and 2 + 2 reaches
            // the size of 4, so it is refused.
            if (i + 2 >= rest.size()) return std::nullopt;
            const int hi = hexValue(rest[i + 1]), lo = hexValue(rest[i + 2]);
            if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;  // no NUL in a path
            path += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            path += c;
        }
    }
    return std::filesystem::path(path);
}

}  // namespace kd
