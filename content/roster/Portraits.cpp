#include "content/roster/Portraits.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/EngineValue.h"

namespace kd::content {

namespace {

// Coverage of an ellipse at a point (1 inside, 0 outside).
bool inEllipse(glm::vec2 p, glm::vec2 c, glm::vec2 r) {
    const glm::vec2 d = (p - c) / r;
    return glm::dot(d, d) <= 1.0f;
}

struct Painter {
    const FighterLook& l;
    float headR;     // head radius
    float headW;     // width factor
    float shoulder;  // shoulders half-width

    // The colour at one sub-pixel point, painted back to front; alpha 0 outside the disc.
    glm::vec4 at(glm::vec2 p) const {
        const glm::vec2 centre(64.0f, 64.0f);
        const float rr = glm::length(p - centre);
        if (rr > 62.0f) return glm::vec4(0.0f);
        if (rr > 58.0f) return glm::vec4(0.07f, 0.07f, 0.13f, 1.0f);  // outline ring

        // Background: the accent colour, lighter towards the top.
        glm::vec3 c = glm::mix(l.accent * 0.55f, glm::min(l.accent * 1.1f + 0.15f, glm::vec3(1.0f)),
                               std::clamp((100.0f - p.y) / 100.0f, 0.0f, 1.0f));
        // Shoulders and chest in the top's colour (bare skin when nothing is worn).
        const bool bare = !l.gi && !l.tankTop && !l.hoodie;
        const glm::vec3 top = bare ? l.skin : l.primary;
        if (inEllipse(p, {64.0f, 132.0f}, {shoulder, 46.0f})) c = top * 0.92f;
        if (l.tankTop && inEllipse(p, {64.0f, 100.0f}, {14.0f, 12.0f})) c = l.skin * 0.95f;
        if (l.gi && std::abs(p.x - 64.0f) < (p.y - 88.0f) * 0.45f && p.y > 88.0f)
            c = l.skin * 0.95f;  // the V of the wrap
        if (l.hoodie && inEllipse(p, {64.0f, 92.0f}, {30.0f, 10.0f}))
            c = l.primary * 0.75f;  // the hood behind
        // Neck.
        if (std::abs(p.x - 64.0f) < headR * 0.38f && p.y > 70.0f && p.y < 98.0f) c = l.skin * 0.85f;

        const glm::vec2 head(64.0f, 60.0f);
        const glm::vec2 headRad(headR * headW, headR);
        // Hair behind the head: ponytail and bun.
        if (l.hair == HairStyle::Ponytail && !l.mask &&
            inEllipse(p, {64.0f + headR * 0.95f, 74.0f}, {9.0f, 20.0f}))
            c = l.hairColor;
        if (l.hair == HairStyle::Bun && !l.mask &&
            inEllipse(p, {64.0f, head.y - headR - 6.0f}, {11.0f, 10.0f}))
            c = l.hairColor;
        if (inEllipse(p, head, headRad)) {
            c = l.skin;
            // Soft shade on the far side.
            if (p.x > head.x + headR * headW * 0.35f) c *= 0.93f;
            const float top = head.y - headR;
            if (l.mask) {
                c = l.accent;
                if (std::abs(p.x - 64.0f) < 3.0f) c = l.primary;  // the seam
            } else {
                switch (l.hair) {
                    case HairStyle::Short:
                    case HairStyle::Ponytail:
                    case HairStyle::Bun:
                        if (p.y < top + headR * 0.62f - std::abs(p.x - 64.0f) * 0.18f) c = l.hairColor;
                        break;
                    case HairStyle::Spiky:
                        if (p.y < top + headR * 0.55f + 5.0f * std::sin(p.x * 0.9f)) c = l.hairColor;
                        break;
                    case HairStyle::Mohawk:
                        if (std::abs(p.x - 64.0f) < 7.0f && p.y < top + headR * 0.9f) c = l.hairColor;
                        break;
                    case HairStyle::None:
                        break;
                }
            }
            if (l.headband && !l.mask && p.y > top + headR * 0.5f && p.y < top + headR * 0.72f) c = l.accent;
            // The face: eyes (white holes on a mask), brows and a grin.
            for (float side : {-1.0f, 1.0f}) {
                const glm::vec2 eye(64.0f + side * headR * 0.36f, head.y + headR * 0.08f);
                if (l.mask && inEllipse(p, eye, {8.0f, 6.5f})) c = glm::vec3(1.0f);
                if (inEllipse(p, eye, {3.6f, 4.8f})) c = glm::vec3(0.08f, 0.07f, 0.1f);
                const float by = eye.y - 8.5f + side * (p.x - eye.x) * 0.12f;
                if (!l.mask && std::abs(p.x - eye.x) < 6.0f && std::abs(p.y - by) < 1.6f)
                    c = l.hairColor * 0.8f;
            }
            const float my = head.y + headR * 0.48f;
            const float dx = p.x - 64.0f;
            if (std::abs(dx) < headR * 0.3f && std::abs(p.y - (my + dx * dx * 0.012f)) < 1.8f)
                c = glm::vec3(0.35f, 0.1f, 0.1f);
        }
        return glm::vec4(glm::clamp(c, 0.0f, 1.0f), 1.0f);
    }
};

void paint(const FighterLook& look, Texture& t) {
    Painter p{look, 0, 1, 0};
    switch (look.build) {
        case FighterBuild::Slim:
            p.headR = 27.0f, p.headW = 0.92f, p.shoulder = 40.0f;
            break;
        case FighterBuild::Normal:
            p.headR = 28.0f, p.headW = 1.0f, p.shoulder = 48.0f;
            break;
        case FighterBuild::Heavy:
            p.headR = 29.0f, p.headW = 1.12f, p.shoulder = 58.0f;
            break;
    }
    t.rgba.resize(std::size_t(kPortraitSize) * kPortraitSize * 4);
    // Four samples a pixel, so edges are smooth.
    const glm::vec2 offsets[] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (int y = 0; y < kPortraitSize; ++y)
        for (int x = 0; x < kPortraitSize; ++x) {
            glm::vec4 sum(0.0f);
            for (glm::vec2 o : offsets) {
                const glm::vec4 s = p.at(glm::vec2(float(x), float(y)) + o);
                sum += glm::vec4(glm::vec3(s) * s.a, s.a);
            }
            const float a = sum.a / 4.0f;
            const glm::vec3 colour = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            std::uint8_t* px = &t.rgba[(std::size_t(y) * kPortraitSize + x) * 4];
            for (int i = 0; i < 3; ++i) px[i] = static_cast<std::uint8_t>(std::lround(colour[i] * 255.0f));
            px[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
}

}  // namespace

TexturePtr portraitOf(const FighterLook& look) {
    // Each engine keeps the portraits it painted (they are its textures).
    static EngineValue<std::map<std::string, TexturePtr>> painted;
    TexturePtr& t = painted.get()[look.name];
    if (!t) {
        // Painted when first shown (see Texture): most portraits of a run are never looked at.
        t = std::make_shared<Texture>();
        t->width = t->height = kPortraitSize;
        t->painter = [look](Texture& out) { paint(look, out); };
    }
    return t;
}

}  // namespace kd::content
