/*
 * Draws the 2D interface with OpenGL: rounded panels, pictures, text, a ring on the focused button
 * and a notice card. render() walks the laid-out elements of each root canvas back to front,
 * setting a scissor box per element and passing its images to drawImage and its texts to drawText.
 * Programs, textures and text layouts are built on first use and kept in maps for later frames.
 * init() must succeed first, with a GL context current, and render() must run before
 * renderNotice(), which reuses the window size and pixel ratio that it stores. Element space has y
 * up; window pixels have y down.
 */
#include "app/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/access/Accessibility.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointerRouter.h"

namespace kd::app {

namespace {

// The 0..1 corner in aUV is stretched between the two corners in uQuad, so one static buffer
// serves rectangles of every size. The window's y runs down and clip space's y runs up, hence the
// 1.0 - ... on y: in a 1280 x 720 window pixel (0, 0) becomes (-1, 1) and (1280, 720) becomes (1,
// -1). vLocal keeps the untransformed position, so the fragment program measures distances in the
// element's own units even when the element is turned or scaled.
const char* kImageVertex = R"(
layout(location = 0) in vec2 aUV;
uniform mat3 uToScreen;
uniform vec4 uQuad;
uniform vec2 uScreen;
out vec2 vLocal;
void main() {
    vec2 local = mix(uQuad.xy, uQuad.zw, aUV);
    vLocal = local;
    vec2 px = (uToScreen * vec3(local, 1.0)).xy;
    gl_Position = vec4(px.x / uScreen.x * 2.0 - 1.0, 1.0 - px.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The picture's fragment program, cut to the shape, pass and fill it draws (SHAPE, SHADOW,
// TEXTURED, FILL, PATTERN and INNER are defined in front of it): a software rasterizer shades every branch of
// a program, taken or not, so each draw gets only the code it needs.
const char* kImageFragment = R"(
in vec2 vLocal;
out vec4 fragColor;
uniform vec4 uRect;          // the element's rectangle, local units
uniform vec4 uColor;
uniform vec4 uOutlineColor;
uniform float uOutline;
uniform float uRadius;
uniform vec2 uPoly[12];
uniform int uPolyCount;
uniform float uSoftness;
uniform vec2 uShadowOffset;
uniform int uFillMode;     // 1 horizontal, 2 vertical, 3 radial (with FILL)
uniform float uFill;
uniform int uFillOrigin;
uniform float uGloss;
uniform sampler2D uTex;
uniform vec4 uTexRect;       // where the texture lies, local units
uniform int uGrey;
uniform vec4 uTint;
uniform vec4 uInnerOutlineColor;
uniform float uInnerOutline;
uniform vec4 uPatternColor;
uniform float uPatternSpacing;

float dot2(vec2 v) { return dot(v, v); }

float sdRoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

float sdStar5(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

float sdHeart(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) return sqrt(dot2(p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
    return sqrt(min(dot2(p - vec2(0.00, 1.00)), dot2(p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
}

float sdPolygon(vec2 p) {
    float d = dot(p - uPoly[0], p - uPoly[0]);
    float s = 1.0;
    for (int i = 0, j = uPolyCount - 1; i < uPolyCount; j = i, i++) {
        vec2 e = uPoly[j] - uPoly[i];
        vec2 w = p - uPoly[i];
        vec2 b = w - e * clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
        d = min(d, dot(b, b));
        bvec3 c = bvec3(p.y >= uPoly[i].y, p.y < uPoly[j].y, e.x * w.y > e.y * w.x);
        if (all(c) || all(not(c))) s *= -1.0;
    }
    return s * sqrt(d);
}

// Signed distance to the shape, local units (negative inside).
float shapeDistance(vec2 local) {
    vec2 c = (uRect.xy + uRect.zw) * 0.5;
    vec2 h = (uRect.zw - uRect.xy) * 0.5;
    vec2 p = local - c;
#if SHAPE == 0
    return sdRoundBox(p, h, min(uRadius, min(h.x, h.y)));
#else
    float k = min(h.x, h.y);
    vec2 q = p / k;
#if SHAPE == 1
    return (length(q) - 1.0) * k;
#elif SHAPE == 2
    return (abs(length(q) - 0.8) - 0.2) * k;
#elif SHAPE == 3
    return sdStar5(q + vec2(0.0, 0.08), 1.0, 0.48) * k;
#elif SHAPE == 4
    return sdHeart(q * 0.6 + vec2(0.0, 0.52)) / 0.6 * k;
#else
    return sdPolygon(q) * k;
#endif
#endif
}

#if FILL
bool filledAway(vec2 uv) {
    if (uFillMode == 1) return uFillOrigin == 0 ? uv.x > uFill : uv.x < 1.0 - uFill;
    if (uFillMode == 2) return uFillOrigin == 0 ? uv.y > uFill : uv.y < 1.0 - uFill;
    if (uFillMode == 3) {
        vec2 d = uv - 0.5;
        // Clockwise from the origin side: top, right, bottom, left.
        float a = atan(d.x, d.y) - float(uFillOrigin) * 1.5707963;
        float f = mod(a, 6.2831853) / 6.2831853;
        return f > uFill;
    }
    return false;
}
#endif

void main() {
    vec2 size = uRect.zw - uRect.xy;
    vec4 col;
#if SHADOW
    float d = shapeDistance(vLocal - uShadowOffset);
    float a = 1.0 - smoothstep(-uSoftness, uSoftness, d);
    col = vec4(uColor.rgb, uColor.a * a);
#else
    vec2 uv = (vLocal - uRect.xy) / size;
#if FILL
    if (uFill < 1.0 && filledAway(uv)) discard;
#endif
    float d = shapeDistance(vLocal);
    float fw = max(fwidth(d), 1e-4);
    float cover = clamp(0.5 - d / fw, 0.0, 1.0);
    vec4 fill = uColor;
#if TEXTURED
    vec2 tuv = (vLocal - uTexRect.xy) / (uTexRect.zw - uTexRect.xy);
    if (tuv.x < 0.0 || tuv.y < 0.0 || tuv.x > 1.0 || tuv.y > 1.0) discard;
    fill *= texture(uTex, vec2(tuv.x, 1.0 - tuv.y));
#endif
    if (uGloss > 0.0) fill.rgb = mix(fill.rgb, vec3(1.0), uGloss * 0.35 * smoothstep(0.5, 0.9, uv.y));
#if PATTERN == 1
    float stripe = abs(fract((vLocal.x + vLocal.y) / uPatternSpacing) - 0.5) * uPatternSpacing;
    float pw = max(fwidth(stripe), 1e-4);
    fill.rgb = mix(fill.rgb, uPatternColor.rgb, uPatternColor.a * clamp(0.5 - (stripe - uPatternSpacing * 0.2) / pw, 0.0, 1.0));
#elif PATTERN == 2
    vec2 cell = (fract(vLocal / uPatternSpacing) - 0.5) * uPatternSpacing;
    float dotD = length(cell) - uPatternSpacing * 0.22;
    float dw = max(fwidth(dotD), 1e-4);
    fill.rgb = mix(fill.rgb, uPatternColor.rgb, uPatternColor.a * clamp(0.5 - dotD / dw, 0.0, 1.0));
#endif
#if INNER
    fill = mix(uInnerOutlineColor, fill, clamp(0.5 - (d + uOutline + uInnerOutline) / fw, 0.0, 1.0));
#endif
    if (uOutline > 0.0) {
        float inner = clamp(0.5 - (d + uOutline) / fw, 0.0, 1.0);
        fill = mix(uOutlineColor, fill, inner);
    }
    col = vec4(fill.rgb, fill.a * cover);
#endif
    if (uGrey == 1) {
        float l = dot(col.rgb, vec3(0.3, 0.59, 0.11));
        col.rgb = mix(vec3(l), col.rgb, 0.15) * 0.8 + 0.08;
    }
    col *= uTint;
    if (col.a <= 0.002) discard;
    fragColor = col;
}
)";

// There is no matrix here, unlike the picture's program: drawText has already put the corners
// through the element's frame, so aPos arrives in window pixels.
const char* kTextVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
uniform vec2 uScreen;
out vec2 vUV;
void main() {
    vUV = aUV;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The atlas holds coverage in its red channel and the colour comes wholly from uColor, so the same
// glyph serves fill, outline and shadow. Nearly transparent pixels are dropped before blending.
const char* kTextFragment = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uAtlas;
uniform vec4 uColor;
void main() {
    float a = texture(uAtlas, vUV).r * uColor.a;
    if (a <= 0.002) discard;
    fragColor = vec4(uColor.rgb, a);
}
)";

// A named shape that an Image can ask for in place of the rounded rectangle.
struct Picture {
    const char* name;
    // Becomes SHAPE in kImageFragment, so the numbers here and the #if chain in shapeDistance must
    // change together. 0 is the rounded rectangle, used when no picture is chosen.
    int shape;
    // Corners for shape 5, empty for the others. They are in units of half the element's shorter
    // side, from its centre and with y up, so (0, 1) touches the top edge of a square element.
    // uPoly has room for 12 points.
    std::vector<glm::vec2> polygon;
};

// Matched by exact name in drawImage. An entry with shape 5 needs at least one point, because
// drawImage takes the address of the first, and at most 12.
const Picture kPictures[] = {
    {"circle", 1, {}},
    {"ring", 2, {}},
    {"star", 3, {}},
    {"heart", 4, {}},
    {"triangle", 5, {{-0.7f, -0.85f}, {0.9f, 0.0f}, {-0.7f, 0.85f}}},
    {"chevron",
     5,
     {{-0.55f, -0.9f}, {-0.1f, -0.9f}, {0.65f, 0.0f}, {-0.1f, 0.9f}, {-0.55f, 0.9f}, {0.2f, 0.0f}}},
    {"shield",
     5,
     {{0.0f, -1.0f}, {0.8f, -0.45f}, {0.85f, 0.7f}, {0.0f, 0.95f}, {-0.85f, 0.7f}, {-0.8f, -0.45f}}},
    {"bolt",
     5,
     {{0.2f, 1.0f}, {-0.6f, -0.1f}, {-0.05f, -0.1f}, {-0.25f, -1.0f}, {0.6f, 0.15f}, {0.05f, 0.15f}}},
};

// The third coordinate of 1 lets the matrix's last column move the point as well as turn and scale
// it.
glm::vec2 apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

}  // namespace

// Deletes GL objects, so the context they were made in must still be current when this runs.
UiRenderer::~UiRenderer() {
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
    if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
    if (textVao_) glDeleteVertexArrays(1, &textVao_);
    if (textVbo_) glDeleteBuffers(1, &textVbo_);
}

// Returns false with `error` filled when either of the first two programs does not build. Missing
// fonts do not fail it: fontsOk_ then makes drawText return early.
bool UiRenderer::init(const std::filesystem::path& dataRoot, std::string& error, ProgramCache* cache) {
    // Stored before the first imageProgram call, which hands it to the program's build.
    cache_ = cache;
    // The plain rounded panel, the most common picture, compiled now; the others on first use.
    if (!imageProgram(0, false, false, false, 0, false)) {
        // imageError_ is shared by all picture programs and may be overwritten by a later build,
        // so the text is copied out here.
        error = imageError_;
        return false;
    }
    if (!text_.build(kTextVertex, kTextFragment, error, cache_)) return false;
    // Two triangles over the unit square, wound the same way. Nothing is uploaded to this buffer
    // again; uQuad does the placing.
    const float quad[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenVertexArrays(1, &textVao_);
    // Left empty here: drawText fills it anew for each batch. The layout set below is four floats
    // per vertex, x y u v, so a vertex takes 16 bytes and the texture coordinates start at byte 8.
    glGenBuffers(1, &textVbo_);
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), (void*)(2 * sizeof(float)));
    // Unbinds the text array, so that attribute calls made elsewhere do not change its recorded
    // layout.
    glBindVertexArray(0);
    std::string fontError;
    fontsOk_ = fonts_.init(dataRoot, fontError);
    // Without fonts the game is still playable; say why the labels are missing.
    if (!fontsOk_) log::error("Interface text is not drawn: " + fontError);
    return true;
}

// Called by render() before it draws. The map holds its pictures weakly, so it does not keep them
// alive; an expired entry means that the last owner has let go.
void UiRenderer::releaseUnusedTextures() {
    // A picture nothing holds any more (a closed menu's) takes its copy on the card with it.
    std::erase_if(textures_, [](auto& entry) {
        if (!entry.second.source.expired()) return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

// Gives the GL name of a picture's copy on the card, uploading it when there is none or when it is
// out of date. Returns 0 for a null or invalid picture, which drawImage takes as "no texture" and
// draws in plain colour.
GLuint UiRenderer::textureFor(const TexturePtr& t) {
    if (!t) return 0;
    // Comes first, so that the checks and the version compared below are those of the picture
    // after painting.
    t->paintIfNeeded();
    if (!t->valid()) return 0;
    auto it = textures_.find(t.get());
    // The key is a bare address, which a new picture can take over once the old one is freed.
    // Comparing the owner as well as the version catches that case: the weak pointer then no
    // longer leads to `t`, and the stale copy is replaced instead of shown.
    if (it != textures_.end() && (it->second.source.lock() != t || it->second.version != t->version)) {
        glDeleteTextures(1, &it->second.id);
        textures_.erase(it);
        it = textures_.end();
    }
    if (it != textures_.end()) return it->second.id;
    GpuTexture g;
    glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The first row of rgba is the picture's top row: it lands at v = 0, and the fragment program
    // samples at 1 - tuv.y, which is 0 at the element's top edge.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->rgba.data());
    // Must follow the upload, since it derives the smaller levels from level 0, and the minifying
    // filter set below reads those levels.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // With linear filtering, a repeating texture would blend in the opposite side's texels along
    // its borders.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.version = t->version;
    g.source = t;
    // Read before `g` is moved into the map.
    const GLuint id = g.id;
    textures_.emplace(t.get(), std::move(g));
    return id;
}

// Limits drawing to the element's own clip, to `extra`, or to their overlap when both are given;
// with neither, the scissor test is switched off. Both boxes are in window pixels with y down. The
// state stays in force until the next call, so it is set anew for each element.
void UiRenderer::setClip(const UiElement& e, const UiBox* extra) {
    UiBox box;
    bool on = false;
    if (e.clipped) {
        box = e.clip;
        on = true;
    }
    if (extra) {
        // Boxes x 10..200 and 100..300 overlap in 100..200. Boxes that do not meet give a max
        // below the min, which the clamp to zero below turns into an empty scissor box, so nothing
        // is drawn.
        box = on ? UiBox{glm::max(box.min, extra->min), glm::min(box.max, extra->max)} : *extra;
        on = true;
    }
    if (!on) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Rounded outwards, so that a pixel only partly inside the box is still drawn.
    const glm::vec2 mn = glm::floor(box.min * pixelRatio_), mx = glm::ceil(box.max * pixelRatio_);
    const int w = std::max(0, int(mx.x - mn.x)), h = std::max(0, int(mx.y - mn.y));
    // GL counts scissor rows from the bottom. With a pixel ratio of 2 and a drawable 1440 high, a
    // box at y 100..200 becomes device rows 200..400 from the top, so h is 200 and the scissor
    // starts at 1440 - 200 - 200 = 1040.
    glScissor(int(mn.x), drawable_.y - int(mn.y) - h, w, h);
}

// Draws up to two passes over the shared quad, the soft shadow and then the picture on top, each
// with the program form that imageProgram picks. Elements with no width or no height are skipped,
// which also keeps the divisions below from meeting zero.
void UiRenderer::drawImage(const Image& img, const UiElement& e) {
    const glm::vec2 size = e.rect.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // Stays 0, the rounded rectangle, when the image names no picture or one that is not in the
    // table.
    int shape = 0;
    const Picture* pic = nullptr;
    if (!img.picture.empty())
        for (const auto& p : kPictures)
            if (img.picture == p.name) pic = &p;
    if (pic) shape = pic->shape;

    GLuint tex = textureFor(img.texture);
    UiBox texRect = e.rect;
    // Fits the texture inside the element, centred, without stretching. A 200 x 100 texture has
    // aspect 2; in a 100 x 100 element it becomes 100 x 50. The fragment program discards whatever
    // lies outside this rectangle, so the bands left over show neither texture nor colour.
    if (tex && img.keepAspect && img.texture->height > 0) {
        const float aspect = float(img.texture->width) / float(img.texture->height);
        glm::vec2 fitted = size;
        if (size.x / size.y > aspect)
            fitted.x = size.y * aspect;
        else
            fitted.y = size.x / aspect;
        const glm::vec2 c = (e.rect.min + e.rect.max) * 0.5f;
        texRect = UiBox{c - fitted * 0.5f, c + fitted * 0.5f};
    }

    glm::vec4 tint = e.tint;
    tint.a *= e.alpha;
    // One and a half window pixels in local units: 0.75 when a unit covers two pixels. The lower
    // bound keeps an element scaled to almost nothing from dividing by zero.
    const float px = 1.5f / std::max(e.unitsToPixels, 1e-3f);  // room for the smoothed edge
    // What both passes share.
    auto common = [&](GlProgram& p) {
        // Binding comes first, because glUniform2fv below writes to whichever program is current.
        p.use();
        p.set("uToScreen", e.toScreen);
        p.set("uScreen", screen_);
        p.set("uRect", glm::vec4(e.rect.min, e.rect.max));
        p.set("uRadius", std::max(0.0f, img.cornerRadius));
        // Only the polygon form reads these uniforms, and only its table entries have points to
        // take the address of.
        if (pic && shape == 5) {
            glUniform2fv(p.location("uPoly"), GLsizei(pic->polygon.size()), &pic->polygon[0][0]);
            p.set("uPolyCount", int(pic->polygon.size()));
        }
        p.set("uGrey", e.greyed ? 1 : 0);
        p.set("uTint", tint);
    };

    // Drawn first so that it lies under the picture, and without the fill cut: a half-empty bar
    // still casts the shadow of its whole shape, and so does an empty one, since the return for a
    // zero fill comes later.
    if (img.shadowColor.a > 0.0f && tint.a > 0.0f) {
        if (GlProgram* p = imageProgram(shape, true, false, false, 0, false)) {
            common(*p);
            // Never zero, as GLSL's smoothstep is undefined when its two edges are equal.
            const float soft = std::max(img.shadowSoftness, px);
            // The shadow fades out one softness beyond the shifted shape, and the quad must reach
            // past that on every side. With softness 10 and offset (0, -6) it grows by 20 sideways
            // and 26 up and down.
            const glm::vec2 grow(soft * 2.0f + std::abs(img.shadowOffset.x),
                                 soft * 2.0f + std::abs(img.shadowOffset.y));
            p->set("uQuad", glm::vec4(e.rect.min - grow, e.rect.max + grow));
            p->set("uSoftness", soft);
            p->set("uShadowOffset", img.shadowOffset);
            p->set("uColor", img.shadowColor);
            glBindVertexArray(quadVao_);
            glDrawArrays(GL_TRIANGLES, 0, 6);
            // One draw call and two triangles; the text batches add to the same counts.
            counts_ += {1, 2};
        }
    }
    // The fraction matters only when a fill mode is set; a plain image draws in full whatever it
    // holds.
    if (img.fillMode != FillMode::None && img.fillFraction <= 0.0f) return;
    const bool inner = img.innerOutlineWidth > 0.0f;
    // Nothing of it shows (a hit's flash between hits covers the whole window): a software
    // rasterizer would still shade every pixel of it only to throw each away.
    const bool shows =
        tint.a > 0.0f && (img.color.a > 0.0f || (img.outlineWidth > 0.0f && img.outlineColor.a > 0.0f) ||
                          (inner && img.innerOutlineColor.a > 0.0f));
    if (!shows) return;
    const int pattern = static_cast<int>(img.pattern);
    GlProgram* p = imageProgram(shape, false, tex != 0, img.fillMode != FillMode::None, pattern, inner);
    // A form that did not build has been logged already; the image is left out and the rest of the
    // interface goes on.
    if (!p) return;
    common(*p);
    // Antialiasing gives some cover up to half a pixel outside the shape, so a quad of exactly the
    // element's size would cut straight edges hard.
    p->set("uQuad", glm::vec4(e.rect.min - glm::vec2(px), e.rect.max + glm::vec2(px)));
    p->set("uColor", img.color);
    p->set("uOutlineColor", img.outlineColor);
    // The outline grows inwards from the shape's edge: with a width of 6, distances from -6 to 0
    // take its colour. Widening it covers more of the fill and does not enlarge the element.
    p->set("uOutline", std::max(0.0f, img.outlineWidth));
    p->set("uFillMode", static_cast<int>(img.fillMode));
    p->set("uFill", std::clamp(img.fillFraction, 0.0f, 1.0f));
    p->set("uFillOrigin", img.fillOrigin);
    p->set("uGloss", std::clamp(img.gloss, 0.0f, 1.0f));
    // This second band lies directly inside the outline, from -(outline + inner) to -outline. Its
    // uniforms exist only in programs built with INNER set to 1.
    if (inner) {
        p->set("uInnerOutline", img.innerOutlineWidth);
        p->set("uInnerOutlineColor", img.innerOutlineColor);
    }
    if (pattern != 0) {
        p->set("uPatternColor", img.patternColor);
        // The fragment program divides by the spacing, so it is kept at 2 units or more.
        p->set("uPatternSpacing", std::max(2.0f, img.patternSpacing));
    }
    p->set("uTexRect", glm::vec4(texRect.min, texRect.max));
    if (tex) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
        p->set("uTex", 0);
    }
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    counts_ += {1, 2};
}

// Finds the program for one combination of features, building it on first request. Returns null
// when that form does not build. The pointer leads to an object the map owns separately, so it
// stays good while other forms are added.
GlProgram* UiRenderer::imageProgram(int shape, bool shadow, bool textured, bool fill, int pattern,
                                    bool inner) {
    // Packs the choices into one number with a separate place for each: three flags under the
    // shape, then a pattern from 0 to 2, then `inner`. Shape 5, textured, pattern 2, inner gives
    // ((40 + 2) * 3 + 2) * 2 + 1 = 257. Another pattern would need the factor 3 raised, or its
    // keys would run into those of other forms.
    const int key = ((shape * 8 + (shadow ? 4 : 0) + (textured ? 2 : 0) + (fill ? 1 : 0)) * 3 + pattern) * 2 +
                    (inner ? 1 : 0);
    auto it = images_.find(key);
    if (it != images_.end()) return it->second.get();
    // The defines stand in front of the shared source because its #if lines test them; SHAPE and
    // the others must each have a value.
    const std::string source = "#define SHAPE " + std::to_string(shape) + "\n#define SHADOW " +
                               (shadow ? "1" : "0") + "\n#define TEXTURED " + (textured ? "1" : "0") +
                               "\n#define FILL " + (fill ? "1" : "0") + "\n#define PATTERN " +
                               std::to_string(pattern) + "\n#define INNER " + (inner ? "1" : "0") + "\n" +
                               kImageFragment;
    auto program = std::make_unique<GlProgram>();
    if (!program->build(kImageVertex, source.c_str(), imageError_, cache_)) {
        // Reported once per form; that picture is then not drawn.
        log::error("Interface picture program does not build: " + imageError_);
        // The null is stored under the key like a real program, so later requests find it and do
        // not compile the same failing source every frame.
        program.reset();
    }
    return images_.emplace(key, std::move(program)).first->second.get();
}

// Breaks `s` into lines for one font size and tells whether they fit in boxW x boxH device pixels.
// Without `force` it gives up at the first word wider than the box, leaving `out` incomplete. With
// `force` it cuts such a word, lays out the whole text and still returns false, so the caller
// knows that it overflows.
bool UiRenderer::fit(Font& font, const std::u32string& s, int boxW, int boxH, bool wrap, float spacing,
                     bool force, std::vector<TextLine>& out) {
    out.clear();
    // Sums kerning and advance exactly as drawText does when it places the glyphs. The two must
    // agree, or centred and right-aligned lines would sit off their place.
    auto width = [&](const std::u32string& t) {
        int w = 0;
        char32_t prev = 0;
        for (char32_t c : t) {
            w += font.kerning(prev, c) + font.advance(c);
            prev = c;
        }
        return w;
    };
    bool fits = true;
    std::size_t start = 0;
    // The <= lets an empty stretch after a final line break count as a line: "a\n" gives "a" and
    // then an empty line.
    while (start <= s.size()) {
        std::size_t end = s.find(U'\n', start);
        if (end == std::u32string::npos) end = s.size();
        const std::u32string para = s.substr(start, end - start);
        // Without wrapping, a line that is too wide is kept whole and only reported, so that a
        // smaller size can be tried.
        if (!wrap) {
            const int w = width(para);
            if (w > boxW) fits = false;
            out.push_back({para, w});
        } else {
            // Greedy word wrap; a word longer than the line is cut between letters.
            std::u32string line;
            std::size_t i = 0;
            // Drops spaces at the line's end, which repeated spaces in the text can leave there,
            // so they do not shift a centred line.
            auto flush = [&] {
                while (!line.empty() && line.back() == U' ') line.pop_back();
                out.push_back({line, width(line)});
                line.clear();
            };
            // Keeps a blank line between two line breaks, since the word loop adds nothing for an
            // empty paragraph.
            if (para.empty()) out.push_back({U"", 0});
            // Where this paragraph's lines begin, so that the last-word rule below does not pull a
            // word over from the paragraph before.
            const std::size_t first = out.size();
            while (i < para.size()) {
                std::size_t j = para.find(U' ', i);
                if (j == std::u32string::npos) j = para.size();
                const std::u32string word = para.substr(i, j - i);
                const std::u32string candidate = line.empty() ? word : line + U' ' + word;
                if (width(candidate) <= boxW) {
                    line = candidate;
                } else if (!line.empty() && width(word) <= boxW) {
                    // The word fits on a line of its own but not behind the current one, so the
                    // line is closed and the word opens the next.
                    flush();
                    line = word;
                } else {
                    // The word alone does not fit.
                    fits = false;
                    // Leaves early because this size is already ruled out; layoutText goes on to a
                    // smaller one, and the next call clears `out`.
                    if (!force) return false;
                    if (!line.empty()) flush();
                    // A line takes at least one letter before it can be closed, so even a letter
                    // wider than the box moves the loop forward. The rest of the word stays in
                    // `line`, and the next word may join it.
                    for (char32_t c : word) {
                        if (!line.empty() && width(line + c) > boxW) flush();
                        line.push_back(c);
                    }
                }
                i = j + 1;
            }
            if (!line.empty()) flush();
            // No word left alone on a paragraph's last line: the line above gives it its last
            // word when that fits (and leaves at least two of its own).
            if (out.size() >= first + 2) {
                // "one two three" over "four" becomes "one two" over "three four", if that still
                // fits the width. "two three" over "four" is left alone, because the upper line
                // would keep a single word.
                TextLine& last = out.back();
                TextLine& above = out[out.size() - 2];
                const std::size_t cut = above.text.rfind(U' ');
                if (last.text.find(U' ') == std::u32string::npos && cut != std::u32string::npos &&
                    above.text.substr(0, cut).find(U' ') != std::u32string::npos) {
                    const std::u32string moved = above.text.substr(cut + 1) + U' ' + last.text;
                    if (width(moved) <= boxW) {
                        above.text.resize(cut);
                        // Both widths are measured again, as drawText aligns each line by its
                        // stored width. The upper line only gets shorter, so it needs no check
                        // against the box.
                        above.width = width(above.text);
                        last.text = moved;
                        last.width = width(moved);
                    }
                }
            }
        }
        start = end + 1;
    }
    const int lines = int(out.size());
    // Every line but the last takes a full line step, and the last only the font's height. Three
    // lines with a step of 20, spacing 1 and height 24 need 40 + 24 = 64 pixels.
    const int height =
        lines > 0 ? int(std::ceil(float(lines - 1) * font.lineSkip() * spacing)) + font.height() : 0;
    if (height > boxH) fits = false;
    return fits;
}

// Finds the size and line breaks for a text and keeps them per Text object, since trying sizes
// each frame would be costly. The reference points into layouts_, which render() may clear at the
// end of a frame, so it must not be held longer than that.
const UiRenderer::TextLayout& UiRenderer::layoutText(const Text& t, int boxW, int boxH, int maxPx,
                                                     int minPx) {
    TextLayout& L = layouts_[&t];
    const int face = static_cast<int>(t.font);
    // Everything that the result depends on is compared, so a new input to the layout must be
    // stored and tested here too. A px of 0 marks an entry not laid out yet.
    if (L.px > 0 && L.text == t.text && L.boxW == boxW && L.boxH == boxH && L.maxPx == maxPx &&
        L.minPx == minPx && L.face == face && L.bold == t.bold && L.wrap == t.wrap &&
        L.spacing == t.lineSpacing)
        return L;
    // Starts from a blank entry, so that an earlier overflow mark or old lines do not survive a
    // change of text or box.
    L = TextLayout{};
    L.text = t.text;
    L.boxW = boxW;
    L.boxH = boxH;
    L.maxPx = maxPx;
    L.minPx = minPx;
    L.face = face;
    L.bold = t.bold;
    L.wrap = t.wrap;
    L.spacing = t.lineSpacing;
    const std::u32string s = FontCache::decodeUtf8(t.text);
    // Each try overwrites L.lines, whether it succeeds or not. A font that cannot be had counts as
    // a size that does not fit.
    auto tryPx = [&](int px, bool force) -> bool {
        Font* f = fonts_.get(t.font, t.bold, px);
        return f && fit(*f, s, boxW, boxH, t.wrap, t.lineSpacing, force, L.lines);
    };
    // The largest size that fits, never above the asked size nor below the minimum.
    if (tryPx(maxPx, false)) {
        L.px = maxPx;
    } else {
        // Halves the range of sizes, on the assumption that a size below a fitting one fits too.
        // Between 10 and 40, after 40 has failed, it tries 24; if that fits, it goes on with
        // 25..39 and tries 32.
        int lo = minPx, hi = maxPx - 1, best = -1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (tryPx(mid, false)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        if (best > 0) {
            L.px = best;
            // The last size tried may have been one that failed, which left its own lines behind,
            // so the winner is laid out once more.
            tryPx(best, false);
        } else {
            // No size fits, so the smallest is forced. The overflow mark makes drawText cut the
            // text at its box and log it.
            L.px = minPx;
            L.overflows = !tryPx(minPx, true);
        }
    }
    return L;
}

// Works in device pixels relative to the box's top left corner, y down, and turns to window pixels
// only when a batch is filled. `plate` asks for a dark backing behind the lines.
void UiRenderer::drawText(const Text& t, const UiElement& e, bool plate) {
    if (!fontsOk_ || t.text.empty()) return;
    // Two factors: local units to window pixels, then window to device pixels. At 1.5 and a ratio
    // of 2, a font size of 30 units is rasterized at 90 pixels, so glyphs stay sharp on dense
    // displays.
    const float unitPx = e.unitsToPixels * pixelRatio_;  // device pixels per local unit
    if (unitPx <= 1e-4f) return;
    const glm::vec2 size = e.rect.size();
    const int boxW = int(std::floor(size.x * unitPx)), boxH = int(std::floor(size.y * unitPx));
    if (boxW <= 0 || boxH <= 0) return;
    // At least 4 pixels, which also keeps the clamp on the next line valid: its upper bound cannot
    // fall below its lower one.
    const int maxPx = std::max(4, int(std::lround(t.fontSize * unitPx)));
    const int minPx = std::clamp(int(std::lround(t.minFontSize * unitPx)), 4, maxPx);
    const TextLayout& L = layoutText(t, boxW, boxH, maxPx, minPx);
    // A word cut at its box is a fault of the layout: said once per text, so it can be found.
    if (L.overflows && cutTexts_.insert(t.text + "\n" + e.object->name()).second)
        log::info("A text is cut at its box: " + e.object->name() + " \"" + t.text + "\"");
    Font* font = fonts_.get(t.font, t.bold, L.px);
    if (!font || L.lines.empty()) return;
    // A thin outline on a small window would round to nothing, so any positive width gets at least
    // one pixel.
    const int outlinePx = t.outlineWidth > 0.0f ? std::max(1, int(std::lround(t.outlineWidth * unitPx))) : 0;
    Font* outline = outlinePx ? fonts_.get(t.font, t.bold, L.px, outlinePx) : nullptr;

    // The alignment values run row by row, three to a row: 5 gives column 2 (right) and row 1
    // (middle). Reordering the enumeration would break this.
    const int col = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
    const int lines = int(L.lines.size());
    const float blockH = float(lines - 1) * font->lineSkip() * t.lineSpacing + font->height();
    float top = 0.0f;  // device pixels down from the box's top
    if (row == 1)
        top = (float(boxH) - blockH) * 0.5f;
    else if (row == 2)
        top = float(boxH) - blockH;

    // Box-relative device pixels (x right, y down) → window pixels, through the element's frame.
    auto toWindow = [&](glm::vec2 p) {
        // Local y runs up from the bottom, so a distance down from the box's top is taken off
        // rect.max.y.
        const glm::vec2 local(e.rect.min.x + p.x / unitPx, e.rect.max.y - p.y / unitPx);
        return apply(e.toScreen, local);
    };

    struct Quad {
        int page;
        glm::vec2 p0, p1;  // box-relative device pixels
        glm::vec2 uv0, uv1;
    };
    // Places the glyphs of `f`, but moves the pen by the plain font's kerning and advance. The
    // outline's glyphs therefore stay in step with the fill's; `inset` shifts each one up and left
    // by the border it has around the letter.
    auto build = [&](Font& f, int inset, std::vector<Quad>& out) {
        for (int i = 0; i < lines; ++i) {
            const TextLine& line = L.lines[std::size_t(i)];
            float x = 0.0f;
            if (col == 1)
                x = (float(boxW) - float(line.width)) * 0.5f;
            else if (col == 2)
                x = float(boxW - line.width);
            const float y = top + float(i) * font->lineSkip() * t.lineSpacing;
            char32_t prev = 0;
            for (char32_t c : line.text) {
                x += float(font->kerning(prev, c));
                const Glyph& g = fonts_.glyph(f, c);
                // A negative page means that there is no bitmap to draw; the pen still moves on by
                // the character's advance.
                if (g.page >= 0) {
                    // Only the drawn position is rounded to whole pixels. `x` keeps its fraction,
                    // so rounding errors do not add up along a centred line.
                    const glm::vec2 p0(std::round(x) - float(inset), std::round(y) - float(inset));
                    out.push_back(Quad{g.page, p0, p0 + glm::vec2(g.width, g.height), g.uv0, g.uv1});
                }
                x += float(font->advance(c));
                prev = c;
            }
        }
    };
    // Draws a set of glyph quads in one colour, shifted by `offsetPx`, after applying the
    // element's tint, alpha and grey state. Quads are gathered until the atlas page changes, so
    // text whose glyphs share a page takes a single draw call.
    auto drawQuads = [&](const std::vector<Quad>& quads, glm::vec2 offsetPx, glm::vec4 color) {
        color *= e.tint;
        color.a *= e.alpha;
        if (e.greyed) {
            // The same weights, scale and lift as the grey state in kImageFragment, so words and
            // pictures go equally dim, except that pictures keep a trace of their colour.
            const float l = color.r * 0.3f + color.g * 0.59f + color.b * 0.11f;
            color = glm::vec4(glm::vec3(l * 0.8f + 0.08f), color.a);
        }
        if (color.a <= 0.0f) return;
        text_.use();
        text_.set("uScreen", screen_);
        text_.set("uColor", color);
        text_.set("uAtlas", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(textVao_);
        glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
        std::vector<float> v;
        // Matches no quad, as build() only stores pages from 0 up. The first quad thus sets the
        // page, and the flush before it has nothing to draw.
        int page = -1;
        auto flush = [&] {
            if (v.empty()) return;
            glBindTexture(GL_TEXTURE_2D, fonts_.page(page));
            // Replaces the buffer's whole content. At four floats a vertex, a triangle takes 12,
            // hence the divisions by 4 and by 12 below.
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size() / 4));
            counts_ += {1, long(v.size() / 12)};
            v.clear();
        };
        for (const Quad& q : quads) {
            if (q.page != page) {
                // What has been gathered belongs to the old page and must be drawn before `page`
                // changes.
                flush();
                page = q.page;
            }
            // All four corners go through the element's frame one by one; two opposite corners
            // would not be enough for a turned element.
            const glm::vec2 a = toWindow(q.p0 + offsetPx),
                            b = toWindow({q.p1.x + offsetPx.x, q.p0.y + offsetPx.y}),
                            c = toWindow(q.p1 + offsetPx),
                            d = toWindow({q.p0.x + offsetPx.x, q.p1.y + offsetPx.y});
            const float quad[] = {a.x, a.y, q.uv0.x, q.uv0.y, b.x, b.y, q.uv1.x, q.uv0.y,
                                  c.x, c.y, q.uv1.x, q.uv1.y, a.x, a.y, q.uv0.x, q.uv0.y,
                                  c.x, c.y, q.uv1.x, q.uv1.y, d.x, d.y, q.uv0.x, q.uv1.y};
            v.insert(v.end(), std::begin(quad), std::end(quad));
        }
        flush();
    };

    // Text that cannot fit even at its smallest size is cut at its box rather than spilling out.
    UiBox box;
    if (L.overflows) {
        const glm::vec2 c[4] = {apply(e.toScreen, e.rect.min), apply(e.toScreen, e.rect.max),
                                apply(e.toScreen, {e.rect.min.x, e.rect.max.y}),
                                apply(e.toScreen, {e.rect.max.x, e.rect.min.y})};
        // The scissor box is upright, so it is made to enclose all four transformed corners. For a
        // turned element that is wider than the element itself.
        box = UiBox{c[0], c[0]};
        for (const auto& p : c) {
            box.min = glm::min(box.min, p);
            box.max = glm::max(box.max, p);
        }
        setClip(e, &box);
    }

    if (plate) {
        // Around the lines as laid out, a little wider than their outline, in the element's units.
        float widest = 0.0f;
        for (const TextLine& line : L.lines) widest = std::max(widest, float(line.width));
        float left = 0.0f;
        if (col == 1)
            left = (float(boxW) - widest) * 0.5f;
        else if (col == 2)
            left = float(boxW) - widest;
        // A quarter of the letter size plus the outline: with 40-pixel letters and an outline of 4
        // that is 14 device pixels on each side.
        const float pad = float(L.px) * 0.25f + float(outlinePx);
        // A copy keeps the element's frame, tint and alpha, so the plate moves and fades with its
        // words. Only the rectangle changes, converted back from device pixels to local units with
        // y turned up.
        UiElement back = e;
        back.rect =
            UiBox{{e.rect.min.x + (left - pad) / unitPx, e.rect.max.y - (top + blockH + pad) / unitPx},
                  {e.rect.min.x + (left + widest + pad) / unitPx, e.rect.max.y - (top - pad) / unitPx}};
        Image backing;
        backing.color = {0.0f, 0.0f, 0.0f, 0.82f};
        backing.cornerRadius = float(L.px) * 0.3f / unitPx;
        drawImage(backing, back);
    }
    // From here the order is shadow, outline, fill: with no depth test, what is drawn later covers
    // what came before.
    std::vector<Quad> fill;
    build(*font, 0, fill);
    if (t.shadowColor.a > 0.0f) {
        // The offset is given in units with y up, while glyph positions run down, so its y changes
        // sign.
        const glm::vec2 off(t.shadowOffset.x * unitPx, -t.shadowOffset.y * unitPx);
        // With an outline, the shadow takes the outline's wider shape; the plain letters' shadow
        // would be partly hidden behind it.
        if (outline) {
            std::vector<Quad> o;
            build(*outline, outlinePx, o);
            drawQuads(o, off, t.shadowColor);
        } else {
            drawQuads(fill, off, t.shadowColor);
        }
    }
    if (outline) {
        std::vector<Quad> o;
        build(*outline, outlinePx, o);
        drawQuads(o, {0, 0}, t.outlineColor);
    }
    drawQuads(fill, {0, 0}, t.color);
    // Brings back the element's own clip, because other components of the same element may be
    // drawn after this text.
    if (L.overflows) setClip(e, nullptr);
}

// `screen` is the window size that layout uses and `drawable` the framebuffer size in device
// pixels; the two differ on dense displays. The depth test is still off when this returns, so a 3D
// pass afterwards must enable it itself.
void UiRenderer::render(Engine& engine, glm::vec2 screen, glm::ivec2 drawable) {
    counts_ = {};
    // A minimized window can report a size of zero, and both the shaders and the ratio below
    // divide by it.
    screen_ = glm::max(screen, glm::vec2(1.0f));
    drawable_ = drawable;
    pixelRatio_ = screen_.x > 0 ? float(drawable.x) / screen_.x : 1.0f;
    glViewport(0, 0, drawable.x, drawable.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that the framebuffer stays opaque where it was.
    // Half-transparent paint over alpha 1 gives 0.5 + 0.5 = 1; with the colour's factors it would
    // give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    releaseUnusedTextures();

    const UiPointerRouter* events = engine.findFirstOfType<UiPointerRouter>();
    const Button* focused = events ? events->focusedButton() : nullptr;
    // A copy and not a pointer, because `elements` is reused for the next canvas, while the ring
    // is drawn after the last one so that nothing covers it.
    std::optional<UiElement> focusedElement;
    float focusedCorner = 0.0f;
    std::vector<UiElement> elements;
    // High contrast: words with no solid panel under them (they lie on the scene) get a dark plate.
    const Accessibility* access = engine.subsystem<Accessibility>();
    const bool contrast = access && access->highContrast();
    // The nearest solid panel above each object, as a window box.
    std::unordered_map<const SceneObject*, std::optional<UiBox>> panelOf;
    for (Canvas* canvas : rootCanvases(engine)) {
        layoutCanvas(*canvas, screen_, elements);
        if (contrast) panelOf.clear();
        for (const UiElement& e : elements) {
            bool onPanel = false;
            if (contrast) {
                // Starts from the parent's panel and is replaced when this object has a solid one
                // of its own. A see-through or textured image leaves the parent's in force. This
                // relies on parents coming before their children in `elements`.
                std::optional<UiBox> panel;
                if (const SceneObject* parent = e.object->parent())
                    if (const auto up = panelOf.find(parent); up != panelOf.end()) panel = up->second;
                if (const Image* img = e.object->findComponent<Image>())
                    if (img->enabled() && img->color.a >= 0.9f && !img->texture && img->picture.empty())
                        panel = e.screenBox();
                const UiBox mine = e.screenBox();
                // The text's whole box must lie on the panel, give or take two pixels: on a panel
                // at x 100..300, a box at 99..301 still counts, while one at 97..301 gets a plate.
                onPanel = panel && mine.min.x >= panel->min.x - 2.0f && mine.min.y >= panel->min.y - 2.0f &&
                          mine.max.x <= panel->max.x + 2.0f && mine.max.y <= panel->max.y + 2.0f;
                // Stored even when empty and before the alpha test below, so that children can
                // look it up.
                panelOf[e.object] = panel;
            }
            if (focused && e.object == &focused->object()) {
                focusedElement = e;
                if (const Image* face = e.object->findComponent<Image>()) focusedCorner = face->cornerRadius;
            }
            if (e.alpha <= 0.0f) continue;
            setClip(e, nullptr);
            // Components are drawn in the order in which the object lists them, so an image listed
            // before a text on the same object lies behind it.
            for (const auto& c : e.object->components()) {
                if (!c->enabled()) continue;
                if (auto* img = dynamic_cast<const Image*>(c.get()))
                    drawImage(*img, e);
                else if (auto* txt = dynamic_cast<const Text*>(c.get()))
                    drawText(*txt, e, contrast && !onPanel);
            }
        }
    }
    // The last element's clip would otherwise cut the focus ring.
    glDisable(GL_SCISSOR_TEST);
    if (focusedElement) drawFocusRing(*focusedElement, focusedCorner, engine.clock().time());
    glDisable(GL_BLEND);
    // Depth writes must be back on before the next frame, as glClear leaves the depth buffer alone
    // while they are masked.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);

    // Forget the layouts of texts that are gone.
    if (layouts_.size() > 512) layouts_.clear();
    // The font atlas is started afresh once it has grown past its bound (a glyph is rendered again
    // when next asked for); pictures nothing holds left the GPU before this frame's draws.
    if (fonts_.trim()) layouts_.clear();
}

void UiRenderer::drawFocusRing(const UiElement& e, float cornerRadius, float time) {
    // A gold ring around the button with a dark edge outside it, so it shows on light and dark
    // faces alike; it breathes a little so the eye finds it.
    UiElement ring = e;
    ring.clipped = false;
    // The ring keeps its own colours even around a greyed or tinted button.
    ring.greyed = false;
    ring.tint = glm::vec4(1.0f);
    const float units = 1.0f / std::max(e.unitsToPixels, 1e-3f);  // one window pixel in its units
    const float grow = 14.0f * units;
    // The dark band starts 14 window pixels outside the button and is 11 wide, so it covers 14 to
    // 3. The gold one, drawn over it, covers 11 to 5. Dark edges of 3 and 2 pixels remain on its
    // outer and inner side.
    ring.rect = UiBox{e.rect.min - glm::vec2(grow), e.rect.max + glm::vec2(grow)};
    // A clear fill leaves only the outline, so the button's face shows through the middle.
    ringShadow_.color = glm::vec4(0.0f);
    // Growing the radius by the same amount as the rectangle keeps the ring's corners parallel to
    // the button's.
    ringShadow_.cornerRadius = cornerRadius + grow;
    ringShadow_.outlineWidth = 11.0f * units;
    ringShadow_.outlineColor = glm::vec4(0.07f, 0.07f, 0.13f, 0.85f);
    drawImage(ringShadow_, ring);
    // Swings between 0.7 and 1.0, so the ring does not vanish; one swing takes 2 pi / 6, a little
    // over one unit of `time`.
    ring.alpha = 0.85f + 0.15f * std::sin(time * 6.0f);
    const float inner = 11.0f * units;
    ring.rect = UiBox{e.rect.min - glm::vec2(inner), e.rect.max + glm::vec2(inner)};
    ring_.color = glm::vec4(0.0f);
    ring_.cornerRadius = cornerRadius + inner;
    ring_.outlineWidth = 6.0f * units;
    ring_.outlineColor = glm::vec4(1.0f, 0.9f, 0.25f, 1.0f);
    drawImage(ring_, ring);
}

// Draws a card with a title and an optional detail line on top of the finished frame. It sets the
// blend and depth state itself because render() has put them back, and it reads screen_, drawable_
// and pixelRatio_ as render() left them.
void UiRenderer::renderNotice(const std::string& title, const std::string& detail, NoticePlace place) {
    glViewport(0, 0, drawable_.x, drawable_.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Laid out like a canvas against 1280 x 720, so it scales with the window as the interface does.
    const float s = std::min(screen_.x / 1280.0f, screen_.y / 720.0f);
    const UiElement canvas = UiElement::canvasFrame(screen_, s);
    // Makes an element of the given size around `centre`, in canvas units. Its rectangle lies
    // around its own origin and the matrix moves it; glm stores matrices by column, so the shift
    // goes into column 2.
    auto at = [&](glm::vec2 centre, glm::vec2 size) {
        UiElement e = canvas;
        glm::mat3 move(1.0f);
        move[2] = glm::vec3(centre, 1.0f);
        e.toScreen = canvas.toScreen * move;
        e.rect = UiBox{-size * 0.5f, size * 0.5f};
        return e;
    };
    const glm::vec2 ref = canvas.rect.max;
    // A notice in the middle dims the whole canvas first; at the other place the card leaves the
    // picture around it as it is.
    if (place == NoticePlace::Middle) {
        noticeShade_.color = {0.0f, 0.0f, 0.0f, 0.55f};
        drawImage(noticeShade_, at(ref * 0.5f, ref));
    }
    const glm::vec2 size =
        place == NoticePlace::Middle ? glm::vec2(560.0f, 200.0f) : glm::vec2(620.0f, 120.0f);
    // Away from the middle, the 120-high card is centred at y 110 and so spans y 50 to 170.
    const glm::vec2 centre = place == NoticePlace::Middle ? ref * 0.5f : glm::vec2(ref.x * 0.5f, 110.0f);
    noticeCard_.color = {0.11f, 0.13f, 0.25f, 0.96f};
    noticeCard_.cornerRadius = 32.0f;
    noticeCard_.outlineWidth = 5.0f;
    noticeCard_.outlineColor = {0.07f, 0.07f, 0.13f, 1.0f};
    noticeCard_.shadowOffset = {0.0f, -6.0f};
    noticeCard_.shadowColor = {0.0f, 0.0f, 0.0f, 0.4f};
    noticeCard_.shadowSoftness = 10.0f;
    drawImage(noticeCard_, at(centre, size));
    // The card has been drawn by now, but the blend and depth state below is not put back on this
    // path.
    if (!fontsOk_) return;
    for (Text* t : {&noticeTitle_, &noticeDetail_}) {
        // Without wrapping, a long title shrinks to fit its line, down to 10 units, instead of
        // breaking in two.
        t->wrap = false;
        t->minFontSize = 10.0f;
        t->outlineColor = {0.07f, 0.07f, 0.13f, 1.0f};
        t->alignment = TextAlign::MiddleCenter;
    }
    noticeTitle_.text = title;
    noticeTitle_.fontSize = place == NoticePlace::Middle ? 72.0f : 44.0f;
    noticeTitle_.outlineWidth = 4.0f;
    noticeTitle_.color = {1.0f, 0.84f, 0.2f, 1.0f};
    noticeDetail_.text = detail;
    noticeDetail_.fontSize = 30.0f;
    noticeDetail_.font = FontFace::Body;
    noticeDetail_.color = glm::vec4(1.0f);
    // On the 200-high card the title's box spans -18 to 82 around the centre and the detail's -82
    // to -22, so the two do not overlap. With no detail the title moves to the centre.
    const float titleY = detail.empty() ? 0.0f : size.y * 0.16f;
    drawText(noticeTitle_, at(centre + glm::vec2(0.0f, titleY), {size.x - 40.0f, size.y * 0.5f}));
    if (!detail.empty())
        drawText(noticeDetail_,
                 at(centre - glm::vec2(0.0f, size.y * 0.26f), {size.x - 40.0f, size.y * 0.3f}));
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace kd::app
