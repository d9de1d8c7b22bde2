/*
 * Walks the text once, copying printable ASCII and whole well-formed UTF-8 sequences, and line
 * breaks when asked to keep them. Whatever is left is escaped one byte at a time, so a bad byte
 * never swallows the good ones after it.
 */
#include "engine/log/Printable.h"

namespace kd {

namespace {

void escape(std::string& out, unsigned char u) {
    static const char* hex = "0123456789abcdef";
    out += "\\x";
    out += hex[u >> 4];
    out += hex[u & 15];
}

// The length of the well-formed UTF-8 sequence at `at` (1 to 4), or 0.
std::size_t sequence(std::string_view t, std::size_t at) {
    const auto u = static_cast<unsigned char>(t[at]);
    std::size_t n = 0;
    unsigned min = 0, cp = 0;
    // 0xc0 and 0xc1 could only begin overlong forms, and bytes above 0xf4 would pass U+10FFFF, so
    // neither range is accepted as a lead.
    if (u >= 0xc2 && u <= 0xdf) {
        n = 2, cp = u & 0x1f, min = 0x80;
    } else if (u >= 0xe0 && u <= 0xef) {
        n = 3, cp = u & 0x0f, min = 0x800;
    } else if (u >= 0xf0 && u <= 0xf4) {
        n = 4, cp = u & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (at + n > t.size()) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto c = static_cast<unsigned char>(t[at + i]);
        if ((c & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3f);
    }
    // Refuses overlong forms and surrogates: e0 80 af decodes to 0x2f, below the minimum of 0x800,
    // and gives 0.
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    if (cp >= 0x80 && cp <= 0x9f) return 0;  // C1 controls: some terminals act on them
    return n;
}

}  // namespace

std::string printable(std::string_view text, Lines lines) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u >= 0x20 && u < 0x7f) {
            out += text[i++];
        } else if (u == '\n' && lines == Lines::Keep) {
            out += text[i++];
        } else if (const std::size_t n = u >= 0x80 ? sequence(text, i) : 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            // A refused sequence comes out byte by byte: c2 9b (U+009B) becomes \xc2\x9b.
            escape(out, u);
            ++i;
        }
    }
    return out;
}

}  // namespace kd
