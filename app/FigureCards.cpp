/*
 * Saves drawing far figures in full each frame by keeping pictures of them in the cells of one
 * shared texture and showing those on flat cards. plan() runs first and sorts the figures into
 * those drawn in full, those shown from their old tile and those whose tile must be drawn again.
 * beginTiles() then readies the tiles for the caller to draw into, and drawCards() puts the cards
 * into the frame. The lists plan() fills, `redraw_` and `shown_`, carry its decisions to the other
 * two, so all three belong to the same frame and need the same GL context.
 */
#include "app/FigureCards.h"

#include "app/CardPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace kd::app {

namespace {

// A card: its corner and sides in the world, its tile, and how its tile's depths read back (the
// view depth of the card's plane then, the projection's z terms then).
const char* kCardVertex = R"(
layout(location = 0) in vec3 aOrigin;
layout(location = 1) in vec3 aAxisU;
layout(location = 2) in vec3 aAxisV;
layout(location = 3) in vec4 aTile;
layout(location = 4) in vec3 aDepth;
uniform mat4 uViewProj;
uniform mat4 uView;
out vec2 vUV;
out float vViewZ;
flat out vec4 vTile;
flat out vec3 vDepth;
void main() {
    vec2 c = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vec4 w = vec4(aOrigin + c.x * aAxisU + c.y * aAxisV, 1.0);
    vUV = c;
    vViewZ = (uView * w).z;
    vTile = aTile;
    vDepth = aDepth;
    gl_Position = uViewProj * w;
}
)";

// The tile's pixel under this one; its depth carried from the card's plane then to the card's
// plane now, so the figure's own relief survives a small move of the eye.
const char* kCardFragment = R"(
in vec2 vUV;
in float vViewZ;
flat in vec4 vTile;
flat in vec3 vDepth;
out vec4 fragColor;
uniform sampler2D uColour;
uniform highp sampler2D uDepth;  // a depth wants every bit the browser's default drops
uniform vec2 uDepthMap;
void main() {
    ivec2 size = ivec2(vTile.zw);
    ivec2 t = ivec2(vTile.xy) + clamp(ivec2(vUV * vTile.zw), ivec2(0), size - 1);
    vec4 c = texelFetch(uColour, t, 0);
    if (c.a < 0.5) discard;
    float then = -vDepth.z / (2.0 * texelFetch(uDepth, t, 0).r - 1.0 + vDepth.y);
    float z = vViewZ + (then - vDepth.x);
    float ndc = (uDepthMap.x * z + uDepthMap.y) / -z;
    gl_FragDepth = clamp(ndc * 0.5 + 0.5, 0.0, 1.0);
    fragColor = vec4(c.rgb, 1.0);
}
)";

// Three vec3, one vec4 and one vec3: 3 + 3 + 3 + 4 + 3 = 16. The shader's inputs, the sizes in
// ensurePicture() and the values in drawCards() must keep this same order.
constexpr int kCardFloats = 16;
constexpr int kColourUnit = 2, kDepthUnit = 3;  // clear of the shadow map's unit

}  // namespace

// The GL context that made these objects must still be current here.
FigureCards::~FigureCards() {
    release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

// Drops the picture and every card, since a card is worthless without its tile. The program and
// the vertex objects stay, so the next plan() only has to make the picture again.
void FigureCards::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteTextures(1, &depth_);
    // Zero also serves as the mark that no picture exists: ensurePicture() and drawCards() test
    // `fbo_` for it.
    fbo_ = colour_ = depth_ = 0;
    cards_.clear();
    cellKey_.clear();
    cellUsed_.clear();
    shown_.clear();
    redraw_.clear();
}

// Makes what is missing and answers whether cards can be used. A failure sets `broken_`, which is
// not cleared in this code, so a failed build is not tried again each frame.
bool FigureCards::ensurePicture() {
    if (broken_) return false;
    if (fbo_) return true;
    // Done once and kept through release(), unlike the picture below.
    if (!built_) {
        built_ = true;
        std::string error;
        if (!program_.build(kCardVertex, kCardFragment, error, cache_)) {
            broken_ = true;
            return false;
        }
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const GLsizei stride = kCardFloats * sizeof(float);
        // With four bytes a float the inputs start at bytes 0, 12, 24, 36 and 52, and the next
        // card at 64.
        const int sizes[5] = {3, 3, 3, 4, 3};
        std::uintptr_t at = 0;
        for (GLuint k = 0; k < 5; ++k) {
            glEnableVertexAttribArray(k);
            glVertexAttribPointer(k, sizes[k], GL_FLOAT, GL_FALSE, stride, (void*)at);
            // Advances once per card instead of once per vertex; the shader makes the four corners
            // from gl_VertexID.
            glVertexAttribDivisor(k, 1);
            at += std::uintptr_t(sizes[k]) * sizeof(float);
        }
        glBindVertexArray(0);
    }
    const int w = kCellW * kColumns, h = kCellH * kRows;
    GLint previous = 0;
    // Remembered and bound again below, because plan() may be called while the caller has its own
    // framebuffer bound.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The textures have no mipmaps, and GL's default minifying filter would make them incomplete
    // without these.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // Every tile starts empty and at the far plane (the clear depth is never changed from 1).
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!complete) {
        // The figures are drawn in full then.
        release();
        broken_ = true;
        return false;
    }
    cellKey_.assign(kColumns * kRows, 0);
    cellUsed_.assign(kColumns * kRows, false);
    return true;
}

// Finds a cell for a new card, or answers -1 when every cell belongs to a card shown this frame.
// With frame 10 running and cards last seen in frames 7, 9 and 10, the one from 7 goes. An evicted
// cell stays marked as used, because plan() hands it to the new card at once.
int FigureCards::freeCell() {
    for (std::size_t c = 0; c < cellUsed_.size(); ++c)
        if (!cellUsed_[c]) return int(c);
    // The card seen longest ago gives its cell up, unless it is shown this frame.
    auto oldest = cards_.end();
    for (auto it = cards_.begin(); it != cards_.end(); ++it)
        if (it->second.seen != frame_ && (oldest == cards_.end() || it->second.seen < oldest->second.seen))
            oldest = it;
    if (oldest == cards_.end()) return -1;
    const int cell = oldest->second.cell;
    cards_.erase(oldest);
    return cell;
}

// Answers false when there is no picture to work with; every figure is then Use::Full. The first
// pass finds or makes cards and measures how wrong their tiles have become, the budget then picks
// the redraws, and the last pass records the new cards. A redrawn tile is recorded as current here
// already, so the caller must really draw it before drawCards().
bool FigureCards::plan(const std::vector<Figure>& figures, const View& view, std::vector<Use>& use,
                       std::vector<glm::vec4>& crop) {
    ++frame_;
    // Full is the answer for any figure the passes below leave alone, and `crop` keeps its default
    // unless the tile is redrawn.
    use.assign(figures.size(), Use::Full);
    crop.assign(figures.size(), glm::vec4(1.0f, 0.0f, 1.0f, 0.0f));
    shown_.clear();
    redraw_.clear();
    if (!ensurePicture()) return false;
    // Only a perspective view: its depths are what the cards carry.
    if (view.proj[3][3] != 0.0f || view.proj[2][3] == 0.0f) return true;
    const glm::mat4 viewProj = view.proj * view.view;
    const glm::vec2 picture(view.picture);
    // Pixels that one world unit covers at depth 1. A picture 1080 high with proj[1][1] = 2 gives
    // 1080, so a unit at depth 20 covers 54 pixels.
    const float pixelsAtOne = 0.5f * picture.y * view.proj[1][1];
    // A figure whose tile is off enough to be worth redrawing but can wait if the budget is spent.
    struct Drifting {
        std::size_t index;
        float pixels;
    };
    std::vector<Drifting> drifting;
    std::vector<glm::ivec4> rects(figures.size());
    std::vector<bool> must(figures.size(), false);
    long budget = kRedrawTriangles;

    for (std::size_t i = 0; i < figures.size(); ++i) {
        const Figure& f = figures[i];
        // The figure's rectangle of the frame, a pixel to spare around it.
        const std::optional<glm::ivec4> around = frameRect(viewProj, f.lo, f.hi, view.picture);
        if (!around) continue;
        const glm::ivec4 rect = *around;
        // Tiles are never scaled down, so a figure too large for a cell stays Full. Its card, if
        // it has one, is not marked as seen and becomes a candidate for eviction.
        if (rect.z > kCellW || rect.w > kCellH) continue;
        rects[i] = rect;

        auto found = cards_.find(f.key);
        if (found == cards_.end()) {
            const int cell = freeCell();
            // No cell to be had: this figure is drawn in full this frame and tries again in the
            // next.
            if (cell < 0) continue;
            Card card;
            card.cell = cell;
            cellUsed_[std::size_t(cell)] = true;
            cellKey_[std::size_t(cell)] = f.key;
            found = cards_.emplace(f.key, std::move(card)).first;
            // The cell still holds nothing, or another figure's picture, so this redraw cannot
            // wait.
            must[i] = true;
        }
        Card& card = found->second;
        // Marking it keeps freeCell() from giving this cell to a figure later in the list.
        card.seen = frame_;
        use[i] = Use::Card;
        if (must[i]) continue;

        // How far the tile is off now, in pixels.
        const glm::vec3 centre = 0.5f * (f.lo + f.hi);
        const float radius = 0.5f * glm::length(f.hi - f.lo);
        // The view looks along negative z, hence the sign; the floor keeps the division below
        // finite for a centre at or behind the eye.
        const float depth = std::max(-(view.view * glm::vec4(centre, 1.0f)).z, 1e-3f);
        const float perUnit = pixelsAtOne / depth;
        float pixels = 0.0f;
        // Parts are compared by index, which means nothing once their number differs, so the
        // largest error forces a redraw.
        if (card.parts.size() != f.parts.size()) {
            pixels = std::numeric_limits<float>::max();
        } else {
            // The part that moved furthest decides; an average would let one swinging limb hide
            // among still ones.
            float most = 0.0f;
            for (std::size_t p = 0; p < f.parts.size(); ++p)
                most = std::max(most, partMoved(card.parts[p], f.parts[p], f.partRadius[p]));
            pixels = most * perUnit;
            // Seen from another place: the figure's depth turns against the card's plane.
            const glm::vec3 was = centre - card.eye, now = centre - view.eye;
            const float cosine = glm::dot(glm::normalize(was), glm::normalize(now));
            // Rounding can push the cosine just past 1, where acos gives NaN; NaN fails both
            // comparisons below and the stale tile would stay. As an example, a turn of 0.01
            // radians at radius 1 and 54 pixels a unit adds 0.54 pixels.
            pixels += std::acos(std::clamp(cosine, -1.0f, 1.0f)) * radius * perUnit;
            pixels +=
                std::abs(glm::length(was) / std::max(glm::length(now), 1e-3f) - 1.0f) * radius * perUnit;
            // Zoomed: the tile's pixels no longer meet the frame's one to one.
            const float scale = perUnit / std::max(card.perUnit, 1e-6f);
            // How far the tile's edge shifts from its centre: a tile 120 pixels high at a scale of
            // 1.05 is off by 0.05 * 60 = 3 pixels.
            pixels += std::abs(scale - 1.0f) * 0.5f * float(std::max(card.tile.z, card.tile.w));
        }
        if (pixels > kMostPixels)
            must[i] = true;
        else if (pixels > kDriftPixels)
            drifting.push_back({i, pixels});
    }
    // Forced redraws are charged first and are never refused, so the budget can drop below zero;
    // the drifting figures then wait.
    for (std::size_t i = 0; i < figures.size(); ++i)
        if (must[i]) budget -= figures[i].triangles;
    std::sort(drifting.begin(), drifting.end(),
              [](const Drifting& a, const Drifting& b) { return a.pixels > b.pixels; });
    for (const Drifting& d : drifting) {
        // Stops at the first that does not fit, so a smaller figure with a lesser error is not
        // drawn ahead of it. With 3000 triangles left and figures of 2000 and 1500 waiting, only
        // the first is redrawn; the other keeps its old tile and is measured again next frame.
        if (budget < figures[d.index].triangles) break;
        budget -= figures[d.index].triangles;
        must[d.index] = true;
    }

    const glm::mat4 toWorld = glm::inverse(viewProj);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (use[i] == Use::Full) continue;
        const Figure& f = figures[i];
        // The card is sure to be there: the first pass marked it as seen this frame, and
        // freeCell() passes over those.
        Card& card = cards_.at(f.key);
        shown_.push_back(f.key);
        if (!must[i]) continue;
        use[i] = Use::Redraw;
        redraw_.push_back(f.key);
        const glm::ivec4 rect = rects[i];
        // Cells are numbered row by row: with 4 columns, cell 6 would be column 2 of row 1.
        const glm::ivec2 cell(card.cell % kColumns * kCellW, card.cell / kColumns * kCellH);
        card.rect = rect;
        // The tile has the rectangle's own size in pixels, so it fits the frame one to one when
        // fresh and may leave part of its cell unused.
        card.tile = glm::ivec4(cell, rect.z, rect.w);
        crop[i] = tileCrop(rect, cell, view.picture, glm::ivec2(kCellW * kColumns, kCellH * kRows));
        // The card: the rectangle carried back into the world at the figure's middle depth.
        const glm::vec3 centre = 0.5f * (f.lo + f.hi);
        const float z = (view.view * glm::vec4(centre, 1.0f)).z;
        const float ndcZ = (view.proj[2][2] * z + view.proj[3][2]) / -z;
        // Carries a pixel position back into the world at the depth `ndcZ`. In a picture 1920
        // wide, x = 960 becomes 0, the middle; the division by w undoes the perspective.
        auto back = [&](float x, float y) {
            const glm::vec4 p =
                toWorld * glm::vec4(x / picture.x * 2.0f - 1.0f, y / picture.y * 2.0f - 1.0f, ndcZ, 1.0f);
            return glm::vec3(p) / p.w;
        };
        card.origin = back(float(rect.x), float(rect.y));
        // The sides are stored as offsets from the origin, so the shader reaches the fourth corner
        // by adding both.
        card.axisU = back(float(rect.x + rect.z), float(rect.y)) - card.origin;
        card.axisV = back(float(rect.x), float(rect.y + rect.w)) - card.origin;
        // From here on the state the tile is drawn with is kept. It changes only with a redraw, so
        // later frames measure the whole drift since then and small steps cannot add up unseen.
        card.planeDepth = z;
        card.depthMap = {view.proj[2][2], view.proj[3][2]};
        card.eye = view.eye;
        card.perUnit = pixelsAtOne / std::max(-z, 1e-3f);
        card.parts = f.parts;
    }
    return true;
}

// Call it only after plan() has answered true: without a picture `fbo_` is 0, the default
// framebuffer. The tiles' framebuffer and its viewport stay set for the figures drawn next, so the
// caller has to set its own again before drawCards().
void FigureCards::beginTiles() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kCellW * kColumns, kCellH * kRows);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // glClear leaves the depth alone while depth writes are off.
    glDepthMask(GL_TRUE);
    for (std::uint64_t key : redraw_) {
        const glm::ivec4 t = cards_.at(key).tile;
        // The scissor keeps the clear off the other tiles, which are still in use. Old pixels
        // elsewhere in the cell do no harm, because the shader clamps its reads to the tile.
        glScissor(t.x, t.y, t.z, t.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

// Draws all shown cards with one call into the framebuffer bound now, which must not be the tiles'
// own, as its textures are being read. Answers the number of triangles, two a card. Depth testing
// and writing stay on, blending and culling off, for whatever is drawn next.
long FigureCards::drawCards(const View& view) {
    if (shown_.empty() || !fbo_) return 0;
    instanceData_.resize(shown_.size() * kCardFloats);
    float* out = instanceData_.data();
    for (std::uint64_t key : shown_) {
        const Card& c = cards_.at(key);
        const float values[kCardFloats] = {c.origin.x,      c.origin.y,      c.origin.z,      c.axisU.x,
                                           c.axisU.y,       c.axisU.z,       c.axisV.x,       c.axisV.y,
                                           c.axisV.z,       float(c.tile.x), float(c.tile.y), float(c.tile.z),
                                           float(c.tile.w), c.planeDepth,    c.depthMap.x,    c.depthMap.y};
        std::copy_n(values, kCardFloats, out);
        out += kCardFloats;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // No blending is needed: the shader drops pixels with alpha below a half and writes the others
    // opaque.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    program_.set("uViewProj", view.proj * view.view);
    program_.set("uView", view.view);
    // The projection of now, while each card brings the terms of the one its tile was drawn with.
    // A tile pixel read back at view depth -20.3 from a plane at -20 lands at -18.3 when the plane
    // is now at -18.
    program_.set("uDepthMap", glm::vec2(view.proj[2][2], view.proj[3][2]));
    program_.set("uColour", kColourUnit);
    program_.set("uDepth", kDepthUnit);
    glActiveTexture(GL_TEXTURE0 + kColourUnit);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glActiveTexture(GL_TEXTURE0 + kDepthUnit);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glBindVertexArray(vao_);
    // Vertex numbers 0 to 3 give the corners (0,0), (1,0), (0,1) and (1,1), which is the order a
    // strip needs.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(shown_.size()));
    glBindVertexArray(0);
    // Unbound again: the tiles' picture is drawn into next frame.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0 + kColourUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    return 2 * long(shown_.size());
}

}  // namespace kd::app
