#pragma once
// Where a frame is drawn. The scene goes first into a picture that depends on the drawing quality,
// then into the frame's output (the window, or a screenshot's picture), and the interface is drawn
// over it there:
//   high    a 4x multisampled picture, resolved into the output (the window has no samples of its
//           own, so the quality can be chosen after the window is open);
//   medium  a plain picture, smoothed into the output by a fast edge filter;
//   low     a plain picture of 0.6 the output's width and height (a third of the pixels: a software
//           rasterizer's cost is in its pixels), stretched into the output with linear filtering;
//           the output itself if the driver refuses the picture.
// Pictures the current level does not use are freed. A share below 1 draws the scene's picture at
// that share of the output's width and height and stretches it into the output (the page caps the
// scene's pixels on screens of many pixels per CSS pixel; the interface is drawn at full size).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include "app/GlApi.h"

#include "app/GlProgram.h"
#include "engine/render/RenderQuality.h"

namespace kd::app {

class ProgramCache;

class SceneTarget {
public:
    // The cache, when given, must outlive the target.
    explicit SceneTarget(ProgramCache* cache = nullptr) : cache_(cache) {}
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds the framebuffer the scene of a `size` frame at `level` is drawn into, and returns the
    // size to draw the scene at; `output` is where the frame ends (0: the window); `share` (0..1]
    // of the output's width and height is the scene's before the low level's reduction. Falls back
    // to drawing straight into the output when the driver refuses a picture.
    glm::ivec2 begin(DrawQuality level, glm::ivec2 size, GLuint output, float share = 1.0f);
    // The share of the output's width and height the scene is drawn at in low quality.
    static constexpr float kLowScale = 0.6f;
    // Brings the scene into the output and binds the output, for the interface.
    void finish();
    // The draws the last finish() made (the edge filter is one).
    int draws() const { return draws_; }

private:
    enum class Kind { Direct, Multisampled, Smoothed, Reduced };
    void release();
    bool makeMultisampled(glm::ivec2 size, bool stretched);
    bool makeSmoothed(glm::ivec2 size);
    bool makePicture(glm::ivec2 size);  // a plain colour texture with depth

    Kind kind_ = Kind::Direct;
    glm::ivec2 size_{0};     // the output's
    glm::ivec2 drawnAt_{0};  // the scene's picture's
    float share_ = 1.0f;
    GLuint output_ = 0;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0, texture_ = 0;
    GLuint resolveFbo_ = 0;  // a stretched multisampled picture resolves here (into texture_) first
    GLuint emptyVao_ = 0;
    ProgramCache* cache_;
    GlProgram smooth_;
    bool smoothBuilt_ = false, smoothBroken_ = false, multisampleBroken_ = false, reducedBroken_ = false;
    int draws_ = 0;
};

// A screenshot's picture: plain RGBA with a depth buffer, read back as rows from the top.
class PictureTarget {
public:
    PictureTarget() = default;
    ~PictureTarget();
    PictureTarget(const PictureTarget&) = delete;
    PictureTarget& operator=(const PictureTarget&) = delete;

    bool create(int w, int h);
    // Made again at the new size when the window's size changed.
    bool resize(int w, int h);
    GLuint framebuffer() const { return fbo_; }
    // RGBA, opaque, rows from the top.
    std::vector<std::uint8_t> read() const;
    int width() const { return w_; }
    int height() const { return h_; }

private:
    void release();

    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int w_ = 0, h_ = 0;
};

}  // namespace kd::app
