#pragma once
// Draws every canvas over the scene: rounded panels with outlines and drop shadows, pictures,
// bars with fill amounts, and text that shrinks to fit its box. Follows the interface layout, so
// what is drawn is what the UI hit tester hits.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>
#include "app/GlApi.h"

#include "app/FontCache.h"
#include "app/FrameReport.h"
#include "app/GlProgram.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace kd {
class Engine;
class Image;
class Text;
}  // namespace kd

namespace kd::app {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // `dataRoot` holds the bundled fonts the text falls back to. Through the program cache when
    // there is one (it must outlive the renderer).
    bool init(const std::filesystem::path& dataRoot, std::string& error, ProgramCache* cache = nullptr);
    // `screen` is the layout's size (window pixels), `drawable` the framebuffer's. The button that
    // has the keys' focus gets a ring around it.
    void render(Engine& engine, glm::vec2 screen, glm::ivec2 drawable);
    // What the last render() drew.
    const DrawCounts& counts() const { return counts_; }
    // A notice of the window's own over everything (after render()): a card with a title and a line
    // under it, in the middle over a dimmed screen, or as a banner at the bottom.
    enum class NoticePlace { Middle, Banner };
    void renderNotice(const std::string& title, const std::string& detail, NoticePlace place);

private:
    struct TextLine {
        std::u32string text;
        int width = 0;
    };
    struct TextLayout {
        // Inputs
        std::string text;
        int boxW = 0, boxH = 0, maxPx = 0, minPx = 0;
        int face = 0;
        bool bold = false, wrap = true;
        float spacing = 1.0f;
        // Result
        int px = 0;
        bool overflows = false;
        std::vector<TextLine> lines;
    };
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::weak_ptr<Texture> source;
    };

    void drawFocusRing(const UiElement& e, float cornerRadius, float time);
    void drawImage(const Image& image, const UiElement& e);
    // `plate`: a dark plate behind the words (high contrast, over the scene).
    void drawText(const Text& text, const UiElement& e, bool plate = false);
    void setClip(const UiElement& e, const UiBox* extra);
    const TextLayout& layoutText(const Text& text, int boxW, int boxH, int maxPx, int minPx);
    bool fit(Font& font, const std::u32string& s, int boxW, int boxH, bool wrap, float spacing, bool force,
             std::vector<TextLine>& out);
    GLuint textureFor(const TexturePtr& t);
    // The picture program for one shape (see kPictures), pass and fill; built on first use.
    GlProgram* imageProgram(int shape, bool shadow, bool textured, bool fill, int pattern, bool inner);
    void releaseUnusedTextures();

    ProgramCache* cache_ = nullptr;
    std::map<int, std::unique_ptr<GlProgram>> images_;
    std::string imageError_;
    GlProgram text_;
    GLuint quadVao_ = 0, quadVbo_ = 0;
    GLuint textVao_ = 0, textVbo_ = 0;
    FontCache fonts_;
    bool fontsOk_ = false;
    std::unordered_map<const Text*, TextLayout> layouts_;
    std::map<const Texture*, GpuTexture> textures_;
    // The window's own drawings: the focus ring and the notices.
    Image ringShadow_, ring_, noticeShade_, noticeCard_;
    Text noticeTitle_, noticeDetail_;
    glm::vec2 screen_{1.0f};
    glm::ivec2 drawable_{1};
    float pixelRatio_ = 1.0f;
    DrawCounts counts_;
    std::unordered_set<std::string> cutTexts_;  // texts already said to be cut at their box
};

}  // namespace kd::app
