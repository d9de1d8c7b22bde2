/*
 * Opens fonts on demand and renders each glyph once into shared single-channel texture pages. init
 * must succeed first, as it fills the file names that get opens; glyph then takes a Font from get,
 * renders the character, finds room through place and uploads its alpha. Fonts keep their glyph
 * records, which refer to pages by index, so trim drops fonts and pages together. Creating,
 * filling and deleting pages needs the GL context to be current.
 */
#include "app/FontCache.h"

#include <algorithm>
#include <filesystem>

#include "app/FontFiles.h"
#include "engine/log/Log.h"

namespace kd::app {

int Font::kerning(char32_t prev, char32_t next) const {
    // Zero stands for no previous character, as at the start of a line.
    if (!prev) return 0;
    return TTF_GetFontKerningSizeGlyphs32(font_, prev, next);
}

int Font::advance(char32_t c) {
    if (auto it = advances_.find(c); it != advances_.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(font_, c, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
    // A failed lookup is stored as 0 too, so it is not repeated.
    advances_[c] = adv;
    return adv;
}

FontCache::~FontCache() {
    // Fonts close here, so SDL_ttf must still be running when the cache is destroyed.
    fonts_.clear();
    for (auto& p : pages_) glDeleteTextures(1, &p.texture);
}

bool FontCache::init(const std::filesystem::path& dataRoot, std::string& error) {
    FontSearch search;
    search.dataRoot = dataRoot;
    const FontChoice choice = findFontFiles(search);
    for (const std::string& note : choice.notes) log::info(note);
    if (!choice.files) {
        error = choice.error;
        return false;
    }
    files_[0] = choice.files->caption;
    files_[1] = choice.files->captionBold;
    files_[2] = choice.files->body;
    files_[3] = choice.files->bodyBold;
    return true;
}

Font* FontCache::get(FontFace face, bool bold, int px, int outline) {
    // Clamping comes before the key is built, so sizes 2 and 4 share one font.
    px = std::clamp(px, 4, 400);
    outline = std::clamp(outline, 0, 40);
    const auto key = std::make_tuple(int(face), bold, px, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    // Matches the order init fills: bold Body is 2 + 1 = 3, plain caption is 0.
    const std::string& file = files_[(face == FontFace::Body ? 2 : 0) + (bold ? 1 : 0)];
    TTF_Font* f = TTF_OpenFont(file.c_str(), px);
    if (!f) {
        log::error("Cannot open font " + file + ": " + TTF_GetError());
        // The failure is remembered, so the error is logged once and not at each request; trim
        // forgets it.
        fonts_[key] = nullptr;
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(f, 1);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    auto font = std::make_unique<Font>(f, px, outline);
    Font* out = font.get();
    fonts_[key] = std::move(font);
    return out;
}

bool FontCache::trim() {
    // Not again soon after the last time: a screen that needs that much would be rendered anew
    // every frame.
    if (++framesSinceTrim_ < kFramesBetweenTrims || pages_.size() <= kMaxPages) return false;
    framesSinceTrim_ = 0;
    // Every Font pointer, Glyph reference and page index handed out earlier is dead after this;
    // callers must fetch them again.
    fonts_.clear();
    for (auto& p : pages_) glDeleteTextures(1, &p.texture);
    pages_.clear();
    return true;
}

// Fills the newest page in rows, left to right. Older pages are not searched again, so space left
// in them stays unused.
bool FontCache::place(int w, int h, int& page, int& x, int& y) {
    if (w > kPageSize || h > kPageSize) return false;
    // The first pass tries the current page and, if it is full, adds a fresh one; the second pass
    // then fits, because larger bitmaps were refused above.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages_.empty()) {
            Page& p = pages_.back();
            // Glyphs 300 wide land at x 0, 301 and 602; the next would end at 903 + 300 = 1203,
            // past 1024, so it opens a new row below the tallest glyph. The spare pixel keeps
            // linear filtering from blending neighbours.
            if (p.x + w > kPageSize) {
                p.x = 0;
                p.y += p.rowHeight + 1;
                p.rowHeight = 0;
            }
            if (p.y + h <= kPageSize) {
                page = int(pages_.size()) - 1;
                x = p.x;
                y = p.y;
                p.x += w + 1;
                p.rowHeight = std::max(p.rowHeight, h);
                return true;
            }
        }
        Page np;
        glGenTextures(1, &np.texture);
        glBindTexture(GL_TEXTURE_2D, np.texture);
        // Cleared a row band at a time: a whole page of zeros at once would be another megabyte.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        // Storage made from a null pointer has undefined contents, and the gaps between glyphs are
        // sampled at their edges, so they must be zero.
        const std::vector<std::uint8_t> zero(std::size_t(kPageSize) * 64, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int y0 = 0; y0 < kPageSize; y0 += 64)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, kPageSize, 64, GL_RED, GL_UNSIGNED_BYTE, zero.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        pages_.push_back(np);
    }
    return false;
}

const Glyph& FontCache::glyph(Font& font, char32_t c) {
    if (auto it = font.glyphs_.find(c); it != font.glyphs_.end()) return it->second;
    Glyph g;
    g.advance = font.advance(c);
    // Blanks keep page -1 and only move the pen.
    if (c != U' ' && c != U'\t') {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font.font_, c, SDL_Color{255, 255, 255, 255});
        if (s) {
            // RGBA32 fixes the byte order in memory, so alpha is byte 3 of each pixel on any
            // machine.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
            int page = 0, x = 0, y = 0;
            if (rgba && rgba->w > 0 && rgba->h > 0 && place(rgba->w, rgba->h, page, x, y)) {
                // Rows are copied without padding, since the surface's pitch may exceed its width
                // times 4; the upload's alignment of 1 relies on that.
                std::vector<std::uint8_t> alpha(std::size_t(rgba->w) * rgba->h);
                SDL_LockSurface(rgba);
                for (int row = 0; row < rgba->h; ++row) {
                    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
                    for (int col = 0; col < rgba->w; ++col)
                        alpha[std::size_t(row) * rgba->w + col] = src[col * 4 + 3];
                }
                SDL_UnlockSurface(rgba);
                glBindTexture(GL_TEXTURE_2D, pages_[std::size_t(page)].texture);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, rgba->w, rgba->h, GL_RED, GL_UNSIGNED_BYTE,
                                alpha.data());
                g.page = page;
                g.width = rgba->w;
                g.height = rgba->h;
                g.uv0 = glm::vec2(x, y) / float(kPageSize);
                g.uv1 = glm::vec2(x + rgba->w, y + rgba->h) / float(kPageSize);
            }
            if (rgba) SDL_FreeSurface(rgba);
        }
    }
    // A glyph that could not be rendered or placed is stored as well, with its advance but nothing
    // to draw. References into an unordered_map survive later inserts, so the result holds until
    // trim.
    return font.glyphs_.emplace(c, g).first->second;
}

std::u32string FontCache::decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length; a stray continuation byte gives 0. A sequence
        // cut off by the end of the string is treated the same way.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + std::size_t(len) > s.size()) {
            out.push_back(U'\uFFFD');  // a broken byte: show a replacement, go on
            ++i;
            continue;
        }
        // The mask strips the length bits: C3 A9 gives C3 & 1F = 3, then 3 << 6 | 29 = E9.
        char32_t c = len == 1 ? b : (b & (0x7F >> len));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            if ((n >> 6) != 2) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so a valid character that interrupts a sequence is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(c);
        i += std::size_t(len);
    }
    return out;
}

}  // namespace kd::app
