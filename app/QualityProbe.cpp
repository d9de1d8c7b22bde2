/*
 * Measures how long the GPU takes to draw a fixed, lighting-like shader over an offscreen
 * multisampled picture. The shader is built and run once untimed, then the clock runs over a set
 * of passes, with waitForGpu() before each reading so that finished work is timed and not queued
 * commands. It needs a current GL context, and leaves framebuffer 0 bound, the viewport at the
 * probe's size, and depth test and blending off.
 */
#include "app/QualityProbe.h"

#include <chrono>
#include <string>

#include "app/GlApi.h"

#include "app/GlProgram.h"

namespace kd::app {

namespace {

// One triangle, (-1,-1), (3,-1), (-1,3), covers the whole clip square without a vertex buffer.
const char* kVertex = R"(
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.5, 1.0);
}
)";

// Lighting-like arithmetic per pixel: a few lights, powers and a square root.
const char* kFragment = R"(
out vec4 fragColor;
uniform float uSeed;
void main() {
    vec3 n = normalize(vec3(gl_FragCoord.xy * 0.001, 1.0 + uSeed));
    vec3 c = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        vec3 l = normalize(vec3(float(i) - 1.5, 1.0, 0.5));
        float d = clamp(dot(n, l) * 0.8 + 0.2, 0.0, 1.0);
        c += vec3(d) * 0.25 + pow(max(dot(n, normalize(l + vec3(0.0, 0.0, 1.0))), 0.0), 40.0) * 0.1;
    }
    fragColor = vec4(pow(c, vec3(1.0 / 2.2)), 1.0);
}
)";

// The result is the total of these passes, not an average: 16 ms means 2 ms a pass.
constexpr int kPasses = 8;

// Waits for the GPU's work so far: reading one pixel back cannot start before it is done (WebGL's
// finish returns at once). A multisampled picture is read through a one-pixel resolve.
void waitForGpu(GLuint from) {
    GLuint fbo = 0, px = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &px);
    glBindRenderbuffer(GL_RENDERBUFFER, px);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, px);
    // Only the read side changes; the one-pixel buffer stays bound for drawing, so the blit
    // resolves into it. glReadPixels cannot read a multisampled framebuffer directly.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBlitFramebuffer(0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    unsigned char rgba[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Puts the caller's picture back for reading and drawing; without this the timed passes would
    // miss it.
    glBindFramebuffer(GL_FRAMEBUFFER, from);
    glDeleteRenderbuffers(1, &px);
    glDeleteFramebuffers(1, &fbo);
}

}  // namespace

double timeQualityProbe(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return -1.0;
    GlProgram program;
    std::string error;
    if (!program.build(kVertex, kFragment, error)) return -1.0;
    GLuint fbo = 0, color = 0, vao = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    double ms = -1.0;
    // An incomplete framebuffer skips the timing but still reaches the clean-up below, and the
    // answer stays -1.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glViewport(0, 0, size.x, size.y);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        program.use();
        // One pass first, untimed: the driver finishes compiling on first use.
        program.set("uSeed", 0.0f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        waitForGpu(fbo);
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kPasses; ++i) {
            program.set("uSeed", float(i + 1) * 0.01f);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        // Without this wait the clock would stop once the draws were queued.
        waitForGpu(fbo);
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &vao);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &color);
    glDeleteFramebuffers(1, &fbo);
    return ms;
}

}  // namespace kd::app
