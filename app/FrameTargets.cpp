/*
 * Gives a frame a picture to draw into and brings it to the output, and keeps a second kind of
 * picture whose pixels can be read back. In SceneTarget, begin() turns the quality level into one
 * of four kinds, rebuilds the GL objects only when kind, size or share changes, and binds the
 * place to draw; finish() then resolves, stretches or smooths that picture into the output. Each
 * frame needs begin() before finish(), which relies on the output and sizes stored there.
 * PictureTarget is sized by resize() and copied to memory by read(). All of it needs a current GL
 * context.
 */
#include "app/FrameTargets.h"

#include <algorithm>

#include <glm/common.hpp>

namespace kd::app {

namespace {

// A multisampled picture resolves only into an output of exactly its format. The page's canvas has
// no alpha (RGB8); the desktop's outputs take RGBA8.
#ifdef __EMSCRIPTEN__
constexpr GLenum kMultisampledColour = GL_RGB8;
#else
constexpr GLenum kMultisampledColour = GL_RGBA8;
#endif

// One triangle that covers the whole picture, made from the vertex number alone, so no vertex
// buffer is needed. The corners are (-1,-1), (3,-1) and (-1,3); clipping leaves the screen square,
// over which vUV runs from 0 to 1.
const char* kSmoothVertex = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUV = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// A fast approximate edge smoothing: where the brightness of the four diagonal neighbours says an
// edge runs through the pixel, blend along the edge; flat areas keep their colour.
const char* kSmoothFragment = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uScene;
uniform vec2 uTexel;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uScene, vUV).rgb;
    float lNW = luma(texture(uScene, vUV + vec2(-1.0, -1.0) * uTexel).rgb);
    float lNE = luma(texture(uScene, vUV + vec2(1.0, -1.0) * uTexel).rgb);
    float lSW = luma(texture(uScene, vUV + vec2(-1.0, 1.0) * uTexel).rgb);
    float lSE = luma(texture(uScene, vUV + vec2(1.0, 1.0) * uTexel).rgb);
    float lM = luma(m);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.0312, lMax * 0.125)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, vUV + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(uScene, vUV + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uScene, vUV - dir * 0.5).rgb + texture(uScene, vUV + dir * 0.5).rgb);
    float lB = luma(b);
    fragColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";

}  // namespace

// The empty vertex array is deleted here and not in release(), because it does not depend on the
// picture's size and outlives every rebuild.
SceneTarget::~SceneTarget() {
    release();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// Also clears up after a half-finished make, since each name is tested on its own. Zeroing the
// size makes the next begin() with a real size build again. The broken flags stay set, so a kind
// that failed is not tried again.
void SceneTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    fbo_ = color_ = depth_ = texture_ = resolveFbo_ = 0;
    size_ = drawnAt_ = {0, 0};
    kind_ = Kind::Direct;
}

// Builds the multisampled buffers, and with `stretched` a plain picture to resolve into first. On
// failure it returns with whatever it has made so far; begin() then calls release() to free it.
bool SceneTarget::makeMultisampled(glm::ivec2 size, bool stretched) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int samples = std::min(4, int(maxSamples));
    // A single sample would smooth nothing, so this counts as a failure and begin() falls back to
    // drawing directly.
    if (samples < 2) return false;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, kMultisampledColour, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // The depth buffer takes the same sample count as the colour; a framebuffer with mixed counts
    // is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    if (!stretched) return true;
    // A resolve keeps the size; the stretch into the output is a second blit, from a plain picture.
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, kMultisampledColour, size.x, size.y, 0,
                 kMultisampledColour == GL_RGB8 ? GL_RGB : GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// The program is built at the first call only, whether or not that succeeds, while the picture is
// made anew at each call.
bool SceneTarget::makeSmoothed(glm::ivec2 size) {
    if (!smoothBuilt_) {
        std::string error;
        smoothBuilt_ = true;
        smoothBroken_ = !smooth_.build(kSmoothVertex, kSmoothFragment, error, cache_);
        // The draw reads no vertex attributes, but a core profile still demands that a vertex
        // array be bound.
        if (!emptyVao_) glGenVertexArrays(1, &emptyVao_);
    }
    return !smoothBroken_ && makePicture(size);
}

// Serves both the smoothed and the reduced kind: a colour texture, which the smoothing shader can
// sample and a blit can read, with a depth and stencil buffer.
bool SceneTarget::makePicture(glm::ivec2 size) {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which are never made here; without this line
    // the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The smoothing shader reads beside the pixel, so at the border it reaches outside the
    // picture. Under the default repeat the opposite edge would bleed in.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Returns the size to draw at, which can differ from `size`; the viewport is not set here, so the
// caller has to use the returned value.
glm::ivec2 SceneTarget::begin(DrawQuality level, glm::ivec2 size, GLuint output, float share) {
    output_ = output;
    share = std::clamp(share, 0.1f, 1.0f);
    draws_ = 0;
    Kind want = Kind::Direct;
    if (level == DrawQuality::High && !multisampleBroken_) want = Kind::Multisampled;
    if (level == DrawQuality::Medium && !smoothBroken_) want = Kind::Smoothed;
    if (level == DrawQuality::Low && !reducedBroken_) want = Kind::Reduced;
    // After a failure the kind stored is Direct, and the broken flag makes `want` Direct in later
    // frames too, so the two agree and nothing is rebuilt each frame.
    if (want != kind_ || size != size_ || share != share_) {
        release();
        // Adding a half before the cut to whole numbers rounds to nearest: 1366 x 768 at a share
        // of 0.75 gives 1024.5 + 0.5 = 1025 by 576. The floor of one pixel keeps a tiny window
        // from asking for an empty picture.
        const glm::ivec2 scene = glm::max(glm::ivec2(glm::vec2(size) * share + 0.5f), glm::ivec2(1));
        const glm::ivec2 reduced = glm::max(glm::ivec2(glm::vec2(scene) * kLowScale + 0.5f), glm::ivec2(1));
        bool made = true;
        if (want == Kind::Multisampled) {
            made = makeMultisampled(scene, scene != size);
            if (!made) multisampleBroken_ = true;
        } else if (want == Kind::Smoothed) {
            made = makeSmoothed(scene);
            if (!made) smoothBroken_ = true;
        } else if (want == Kind::Reduced) {
            made = makePicture(reduced);
            if (!made) reducedBroken_ = true;
        }
        if (!made) {
            release();
            want = Kind::Direct;
        }
        kind_ = want;
        size_ = size;
        share_ = share;
        // Direct draws at the full size whatever the share, as there is no picture of its own to
        // stretch.
        drawnAt_ = want == Kind::Reduced ? reduced : want == Kind::Direct ? size : scene;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, kind_ == Kind::Direct ? output_ : fbo_);
    return drawnAt_;
}

void SceneTarget::finish() {
    if (kind_ == Kind::Multisampled && resolveFbo_) {
        // A multisampled blit may not change the size, so the samples are first resolved one to
        // one and the plain result is then stretched with linear filtering.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, drawnAt_.x, drawnAt_.y, 0, 0, drawnAt_.x, drawnAt_.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output_);
        glBlitFramebuffer(0, 0, drawnAt_.x, drawnAt_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
    } else if (kind_ == Kind::Multisampled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output_);
        // There is no resolve picture only when the scene size equalled the output size, so size_
        // is also the size drawn at and one blit is enough.
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else if (kind_ == Kind::Reduced) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output_);
        glBlitFramebuffer(0, 0, drawnAt_.x, drawnAt_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
    } else if (kind_ == Kind::Smoothed) {
        glBindFramebuffer(GL_FRAMEBUFFER, output_);
        // The viewport is the output's size, not the picture's, so this pass also does the
        // stretching when the share is below one. The viewport and the three disabled states are
        // left as set here.
        glViewport(0, 0, size_.x, size_.y);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        // A pixel is copied unchanged when the brightness spread of it and its four diagonal
        // neighbours is below the larger of 0.0312 and an eighth of the brightest: with a
        // brightest of 0.8 the limit is 0.1.
        smooth_.use();
        // One texel of the picture being read, not of the output, so the shader's offsets land on
        // true neighbours even when stretched.
        smooth_.set("uTexel", glm::vec2(1.0f / float(drawnAt_.x), 1.0f / float(drawnAt_.y)));
        smooth_.set("uScene", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        draws_ = 1;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, output_);
}

PictureTarget::~PictureTarget() {
    release();
}

void PictureTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    GLuint rb[2] = {color_, depth_};
    // GL skips names that are zero, so these need no test.
    glDeleteRenderbuffers(2, rb);
    fbo_ = color_ = depth_ = 0;
}

bool PictureTarget::resize(int w, int h) {
    if (fbo_ && w == w_ && h == h_) return true;
    release();
    return create(w, h);
}

// Overwrites the stored names without freeing them, so release() has to come first, as in
// resize(). Framebuffer 0 is bound afterwards, whatever was bound before.
bool PictureTarget::create(int w, int h) {
    w_ = w;
    h_ = h;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

// Returns tightly packed RGBA rows, top row first, and leaves framebuffer 0 bound.
std::vector<std::uint8_t> PictureTarget::read() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    std::vector<std::uint8_t> up(std::size_t(w_) * h_ * 4), out(up.size());
    // With an alignment of 8, a picture of odd width would get four bytes of padding between rows
    // and no longer fit the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const std::size_t row = std::size_t(w_) * 4;
    // GL hands over the bottom row first, so rows are copied in reverse: at a height of 3, output
    // row 0 comes from row 2.
    for (int y = 0; y < h_; ++y)
        std::copy_n(up.data() + std::size_t(h_ - 1 - y) * row, row, out.data() + std::size_t(y) * row);
    // Whatever alpha the drawing left behind is replaced, so the picture is opaque throughout.
    for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

}  // namespace kd::app
