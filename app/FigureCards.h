#pragma once
// Small figures far from the camera (the crowd) drawn as pictures of themselves: each figure is
// drawn now and then into a tile of one shared picture, exactly as the camera sees it (the tile is
// the figure's rectangle of the frame, pixel for pixel), and every frame as one card that shows
// that tile — one draw for all of them. The tile keeps the depth of every pixel too, so a card
// hides and is hidden exactly as the figure's shapes would be.
//
// A tile is drawn again when what it shows has moved on screen by more than a fraction of a pixel
// since: the figure's pose (its parts' placements), or the camera's place relative to it (a card
// follows the camera's turns and zoom exactly; only a change of the eye's place shows the figure
// from another side). A frame redraws the tiles that are off the most within a budget of
// triangles; a tile off by more than a couple of pixels, or never drawn, is always redrawn, so a
// frame drawn after many skipped ones (a screenshot) is exact too. A figure too big for a tile, or
// partly behind the eye, is drawn in full.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/GlApi.h"
#include "app/GlProgram.h"

namespace kd::app {

class ProgramCache;

class FigureCards {
public:
    // One figure this frame: what stays the same from frame to frame (`key`), where its parts are.
    struct Figure {
        std::uint64_t key = 0;
        glm::vec3 lo{0.0f}, hi{0.0f};   // the world box around its parts
        std::vector<glm::mat4> parts;   // each part's placement, in a stable order
        std::vector<float> partRadius;  // each part's world radius
        long triangles = 0;             // what drawing it costs
    };
    // The camera the frame is drawn for, and the picture's size in pixels.
    struct View {
        glm::mat4 view{1.0f}, proj{1.0f};
        glm::ivec2 picture{1};
        glm::vec3 eye{0.0f};
    };
    enum class Use { Full, Card, Redraw };

    // Below this many triangles a frame the tiles that drifted are redrawn, the most drifted first.
    static constexpr long kRedrawTriangles = 3000;
    // A tile is redrawn once it is this many pixels off (within the budget), and always past the
    // second figure.
    static constexpr float kDriftPixels = 0.6f, kMostPixels = 2.0f;

    FigureCards() = default;
    // The card program is built through the cache, when there is one (it must outlive this).
    void setCache(ProgramCache* cache) { cache_ = cache; }
    ~FigureCards();
    FigureCards(const FigureCards&) = delete;
    FigureCards& operator=(const FigureCards&) = delete;

    // What to do with each figure this frame. For Redraw: `crop` carries the figure's place in the
    // frame to its tile (x' = x * crop.x + w * crop.y, y' = y * crop.z + w * crop.w in clip space);
    // draw it so into the tiles' picture between beginTiles() and endTiles(). False when there are
    // no cards at all (the driver refused the picture): draw every figure in full.
    bool plan(const std::vector<Figure>& figures, const View& view, std::vector<Use>& use,
              std::vector<glm::vec4>& crop);
    // Binds the tiles' picture with the tiles to redraw cleared; the caller restores its own
    // framebuffer and viewport after endTiles().
    void beginTiles();
    void endTiles() {}
    // Draws the cards of the figures planned as Card or Redraw; returns the triangles drawn.
    long drawCards(const View& view);
    // The tiles' picture and every card go (the level changed away from low).
    void release();

private:
    static constexpr int kCellW = 96, kCellH = 128, kColumns = 10,
                         kRows = 8;  // 80 tiles, 8 MB with the depths
    struct Card {
        int cell = -1;
        glm::ivec4 tile{0};                                // x, y, w, h in the tiles' picture
        glm::ivec4 rect{0};                                // where it was in the frame when drawn: x, y, w, h
        glm::vec3 origin{0.0f}, axisU{0.0f}, axisV{0.0f};  // the card in the world
        float planeDepth = 0.0f;                           // its view depth then
        glm::vec2 depthMap{0.0f};                          // the projection's z terms then
        glm::vec3 eye{0.0f};
        float perUnit = 0.0f;  // the frame's pixels a world unit at its depth then
        std::vector<glm::mat4> parts;
        std::uint64_t seen = 0;  // the last frame it was shown
    };
    bool ensurePicture();
    int freeCell();

    ProgramCache* cache_ = nullptr;
    GlProgram program_;
    bool built_ = false, broken_ = false;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0, vao_ = 0, vbo_ = 0;
    std::unordered_map<std::uint64_t, Card> cards_;
    std::vector<std::uint64_t> cellKey_;  // whose card holds each cell
    std::vector<bool> cellUsed_;
    std::vector<std::uint64_t> shown_;  // the cards drawn this frame
    std::vector<std::uint64_t> redraw_;
    std::uint64_t frame_ = 0;
    std::vector<float> instanceData_;
};

}  // namespace kd::app
