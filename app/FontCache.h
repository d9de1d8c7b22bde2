#pragma once
// Fonts opened at the exact pixel sizes the interface asks for, their glyphs packed into textures
// (rendered by SDL_ttf, so edges are crisp at every size).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL_ttf.h>
#include <glm/vec2.hpp>
#include "app/GlApi.h"

#include "engine/ui/Text.h"

namespace kd::app {

struct Glyph {
    int page = -1;  // -1: nothing to draw (a space)
    glm::vec2 uv0{0.0f}, uv1{0.0f};
    int width = 0, height = 0;  // the bitmap, placed at the pen and the line's top
    int advance = 0;
};

class Font {
public:
    Font(TTF_Font* f, int px, int outline) : font_(f), px_(px), outline_(outline) {}
    ~Font() { TTF_CloseFont(font_); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int px() const { return px_; }
    int outline() const { return outline_; }
    int height() const { return TTF_FontHeight(font_); }
    int lineSkip() const { return TTF_FontLineSkip(font_); }
    int kerning(char32_t prev, char32_t next) const;
    int advance(char32_t c);

private:
    friend class FontCache;
    TTF_Font* font_;
    int px_, outline_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<char32_t, int> advances_;
};

class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Finds the font files (fontconfig, then the data root's bundled fonts). False (with the
    // reason) when no usable face is there at all.
    bool init(const std::filesystem::path& dataRoot, std::string& error);

    // nullptr when the face cannot be opened at that size.
    Font* get(FontFace face, bool bold, int px, int outline = 0);
    const Glyph& glyph(Font& font, char32_t c);
    GLuint page(int index) const { return pages_[std::size_t(index)].texture; }

    static std::u32string decodeUtf8(const std::string& s);

    // Drops every font and atlas page once there are more than kMaxPages of them, so a game that
    // shows text at ever new sizes keeps its memory bounded; true when it did. Call between frames.
    bool trim();
    static constexpr std::size_t kMaxPages = 6;
    static constexpr int kFramesBetweenTrims = 600;

private:
    struct Page {
        GLuint texture = 0;
        int x = 0, y = 0, rowHeight = 0;
    };
    bool place(int w, int h, int& page, int& x, int& y);

    std::string files_[4];  // caption, caption bold, body, body bold
    std::map<std::tuple<int, bool, int, int>, std::unique_ptr<Font>> fonts_;
    std::vector<Page> pages_;
    int framesSinceTrim_ = kFramesBetweenTrims;
    static constexpr int kPageSize = 1024;
};

}  // namespace kd::app
