/*
 * Supplies the GLSL text for three programs: the lit surfaces, the depth pass that fills the
 * shadow map, and the sky behind them. The lit program is assembled anew for each LitForm, from a
 * block of defines followed by shared bodies that the preprocessor cuts down; the depth and sky
 * programs are fixed strings. The lit and depth vertex stages read the same per-instance
 * attributes, and both project through uLightViewProj, which is how a lit pixel finds its place in
 * the shadow map. No GL call is made and no state is kept here, so the functions can be called in
 * any order.
 */
#include "app/SceneShaders.h"

namespace kd::app::shaders {

namespace {

// An instance: its placement (model matrix and the normals' matrix), the shape's own scale (or a
// capsule's radius and half length) and its material.
const char* kInstanceInputs = R"(
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iShape;        // shape scale xyz, capsule radius (0: not a capsule)
layout(location = 12) in vec4 iColor;        // linear rgb, alpha
layout(location = 13) in vec4 iEmissive;     // linear rgb, rim
layout(location = 14) in vec4 iPatternColor; // linear rgb, strength
layout(location = 15) in vec4 iParams;       // pattern, pattern scale, lit panes' share, capsule half length
)";

// Normals are divided by the shape's scale, since stretching a surface tilts its normals the other
// way: with scale (2, 1, 1), the direction (1, 1, 0) becomes (0.5, 1, 0). No scale component may
// be zero. A capsule is sized by radius instead, so its caps stay round: aPos (0, 1, 0) with aSide
// 1, radius 0.5 and half length 1 lands at y = 1.5. The crop's shift is multiplied by clip.w to
// survive the perspective divide: scale 0.5 and shift -0.5 map x from -1..1 to -1..0. An ordinary
// bottom row left in place, (0, 0, 0, 1), would collapse the instance to one point.
const char* kLitVertexBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSide;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
// Only what the form uses is passed on: each output costs a software rasterizer work per triangle.
out vec4 vColor;
flat out vec4 vEmissive;
#if !UNLIT
out vec3 vWorld;
out vec3 vNormal;
#endif
#if SHADOWS && !UNLIT
out vec4 vLightPos;
#endif
#if PATTERN != 0
out vec3 vLocal;
flat out vec4 vPatternColor;
flat out vec2 vPattern;  // scale, share of lit panes
#endif
void main() {
    // A placement's bottom row is always (0, 0, 0, 1): its four numbers carry where in clip space
    // the instance is drawn instead (a scale and a shift of x and y; a figure's tile, see
    // FigureCards.h), (1, 0, 1, 0) for the frame itself.
    vec4 crop = vec4(iModel0.w, iModel1.w, iModel2.w, iModel3.w);
    mat4 model = mat4(vec4(iModel0.xyz, 0.0), vec4(iModel1.xyz, 0.0), vec4(iModel2.xyz, 0.0),
                      vec4(iModel3.xyz, 1.0));
    vec3 p = aPos * iShape.xyz;
    vec3 n = aNormal / iShape.xyz;
    if (iShape.w > 0.0) {
        p = aPos * iShape.w + vec3(0.0, aSide * iParams.w, 0.0);
        n = aNormal;
    }
    vec4 w = model * vec4(p, 1.0);
    vColor = iColor * aColor;
    vEmissive = iEmissive;
#if !UNLIT
    vWorld = w.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * n;
#endif
#if SHADOWS && !UNLIT
    vLightPos = uLightViewProj * w;
#endif
#if PATTERN != 0
    vLocal = p;
    vPatternColor = iPatternColor;
    vPattern = iParams.yz;
#endif
    vec4 clip = uViewProj * w;
    clip.xy = clip.xy * crop.xz + crop.yw * clip.w;
    gl_Position = clip;
}
)";

// Each program is cut to what it draws: PATTERN (0 none, 1 checker, 2 stripes, 3 rings, 4 windows), UNLIT,
// SHADOWS, FOG_MODE (0 none, 1 linear, 2 exp, 3 exp2), DIR_LIGHTS, POINT_LIGHTS and SIMPLE are
// defined in front of it. A
// software rasterizer shades every branch of a program, taken or not; on a GPU it costs nothing.
const char* kLitFragmentBody = R"(
in vec4 vColor;  // the material's colour times the vertex's
flat in vec4 vEmissive;
#if !UNLIT
in vec3 vWorld;
in vec3 vNormal;
#endif
#if SHADOWS && !UNLIT
in vec4 vLightPos;
#endif
#if PATTERN != 0
in vec3 vLocal;
flat in vec4 vPatternColor;
flat in vec2 vPattern;  // scale, share of lit panes
#endif
out vec4 fragColor;

uniform vec3 uCameraPos;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uDirDirection[4];
uniform vec3 uDirColor[4];
uniform int uShadowLight;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform vec3 uRimColor;
uniform float uRimStrength;
#if SUBJECT
uniform vec3 uSubjectKeyDir;  // the way the light travels
uniform vec3 uSubjectKeyColor;
uniform vec3 uSubjectRimDir;
uniform vec3 uSubjectRimColor;
#endif

uniform vec3 uFogColor;     // linear
uniform vec3 uFogParams;    // density, start, end

uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;

#if PATTERN != 0
float stripe(float x) {
    float w = max(fwidth(x), 1e-4);
    float t = abs(fract(x) - 0.5) * 2.0;  // 1 at whole numbers, 0 halfway
    return smoothstep(0.5 - w, 0.5 + w, t);
}

#if PATTERN == 4
// 1 inside [lo, hi] of each whole unit of x, with a soft edge a pixel wide.
float within(float x, float lo, float hi) {
    float w = max(fwidth(x), 1e-4);
    float f = fract(x);
    return smoothstep(lo - w, lo + w, f) * (1.0 - smoothstep(hi - w, hi + w, f));
}

// Whether the pane here is lit from inside: a fixed, even scatter of the panes.
float paneLit() {
    vec3 q = vLocal / max(vPattern.x, 1e-3);
    vec2 cell = floor(vec2(q.x + q.z, q.y));
    float h = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
    return step(1.0 - vPattern.y, h);
}
#endif

float pattern() {
    vec3 q = vLocal / max(vPattern.x, 1e-3);
#if PATTERN == 1
    float a = stripe(q.x * 0.5), b = stripe(q.z * 0.5), c = stripe(q.y * 0.5);
    float ab = a + b - 2.0 * a * b;
    return ab + c - 2.0 * ab * c;
#elif PATTERN == 2
    return stripe(q.x * 0.5);
#elif PATTERN == 4
    // Window panes on the upright faces of a block (a box turned about y only): across the face
    // and up the floors; the tops and bottoms stay plain.
#if !UNLIT
    if (abs(normalize(vNormal).y) > 0.5) return 0.0;
#endif
    return within(q.x + q.z, 0.22, 0.78) * within(q.y, 0.28, 0.82);
#else
    return stripe(length(q.xz) * 0.5);
#endif
}
#endif

#if SHADOWS && !UNLIT
float shadow() {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SIMPLE
    // One filtered lookup (a 2x2 comparison): a firm edge, a quarter of the work.
    return texture(uShadowMap, vec3(p.xy, p.z - 0.0015));
#else
    // Four filtered lookups (each already a 2x2 comparison) give a soft edge cheaply.
    float s = 0.0;
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z - 0.0015));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, p.z - 0.0015));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, p.z - 0.0015));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, p.z - 0.0015));
    return s * 0.25;
#endif
}
#endif

void main() {
    vec4 base = vColor;
#if PATTERN != 0
    float pat = pattern();
    base.rgb = mix(base.rgb, vPatternColor.rgb, pat * vPatternColor.a);
#endif
#if PATTERN == 4
    // Lit panes glow whatever the light outside.
    vec3 glow = vPattern.y > 0.0 ? vPatternColor.rgb * pat * paneLit() : vec3(0.0);
#else
    vec3 glow = vec3(0.0);
#endif
    vec3 color;
#if UNLIT
    color = base.rgb + vEmissive.rgb + glow;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorld);
    // Soft, toy-like shading: a hemisphere of ambient light, wrapped diffuse with a gentle step
    // between lit and shaded sides, a small plastic highlight.
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 specular = vec3(0.0);
#if SHADOWS
    float lit = mix(0.22, 1.0, shadow());
#else
    float lit = 1.0;
#endif
    // Fixed counts (DIR_LIGHTS, POINT_LIGHTS): unrolled loops read the lights straight, where a
    // count from a uniform would make a software rasterizer fetch them lane by lane.
    for (int i = 0; i < DIR_LIGHTS; ++i) {
        vec3 l = -uDirDirection[i];
        float ndl = dot(n, l);
        float wrap = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
        float d = mix(wrap, smoothstep(0.25, 0.55, wrap), 0.55);
        float sh = (i == uShadowLight) ? lit : 1.0;
        light += uDirColor[i] * d * sh;
#if !SIMPLE
        vec3 h = normalize(l + v);
        specular += uDirColor[i] * pow(max(dot(n, h), 0.0), 40.0) * 0.18 * sh * step(0.0, ndl);
#endif
    }
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 dl = uPointPosition[i] - vWorld;
        float dist = length(dl);
        float k = clamp(1.0 - (dist * dist) / (uPointRange[i] * uPointRange[i]), 0.0, 1.0);
        float ndl = max(dot(n, dl / max(dist, 1e-4)) * 0.8 + 0.2, 0.0);
        light += uPointColor[i] * ndl * k * k;
    }
    float f1 = 1.0 - max(dot(n, v), 0.0);
    float fres = f1 * f1 * f1;
    vec3 rim = uRimColor * uRimStrength * vEmissive.a * smoothstep(0.15, 0.9, fres);
#if SUBJECT
    // The subject's own key, wrapped softly round the form, and its rim: the edges that turn
    // towards the light behind it, tinted a little by the surface so a red stays red.
    light += uSubjectKeyColor * clamp((dot(n, -uSubjectKeyDir) + 0.4) / 1.4, 0.0, 1.0);
    float behind = clamp(dot(n, -uSubjectRimDir) + 0.25, 0.0, 1.0);
    rim += uSubjectRimColor * (0.55 + 0.45 * base.rgb) * behind * smoothstep(0.35, 0.85, f1);
#endif
    color = base.rgb * light + specular * vEmissive.a + rim + vEmissive.rgb + glow;
#if FOG_MODE != 0
    float dist = length(vWorld - uCameraPos);
#if FOG_MODE == 1
    float f = clamp((dist - uFogParams.y) / max(uFogParams.z - uFogParams.y, 1e-3), 0.0, 1.0);
#elif FOG_MODE == 2
    float f = 1.0 - exp(-uFogParams.x * dist);
#else
    float f = 1.0 - exp(-(uFogParams.x * dist) * (uFogParams.x * dist));
#endif
    color = mix(color, uFogColor, f);
#endif
#endif
    // Filmic-ish shoulder so bright lights do not clip flat, then back to screen colours.
    color = max(color / (1.0 + 0.12 * max(color - 0.8, 0.0)), 0.0);
#if SIMPLE
    // x^(1/2.2) from two square roots, within half a step of 255 of the power.
    vec3 r2 = sqrt(color);
    fragColor = vec4(0.995 * r2 + 0.075 * sqrt(r2) - 0.07 * color, base.a);
#else
    fragColor = vec4(pow(color, vec3(1.0 / 2.2)), base.a);
#endif
}
)";

// Places a vertex by the same steps as the lit program, scale or capsule first, then the model
// matrix. A change to either must be made in both, or shadows part from their shapes. Location 15
// is read for the capsule's half length, so it has to be filled for capsules even when no material
// is wanted. The stored depth is what the lit program's shadow() compares with: a light-space
// point (0.5, 0, 0.2, 1) becomes (0.75, 0.5, 0.6) there and is tested at 0.5985, the small offset
// keeping a surface from shadowing itself.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in float aSide;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 11) in vec4 iShape;
layout(location = 15) in vec4 iParams;
uniform mat4 uLightViewProj;
void main() {
    vec3 p = aPos * iShape.xyz;
    if (iShape.w > 0.0) p = aPos * iShape.w + vec3(0.0, aSide * iParams.w, 0.0);
    // (The placement's bottom row carries a crop the shadow has no use for: see the lit program.)
    mat4 model = mat4(vec4(iModel0.xyz, 0.0), vec4(iModel1.xyz, 0.0), vec4(iModel2.xyz, 0.0),
                      vec4(iModel3.xyz, 1.0));
    gl_Position = uLightViewProj * model * vec4(p, 1.0);
}
)";

// The body is empty because the rasterizer writes the depth by itself and no colour is wanted.
// Alpha is not looked at and nothing is discarded, so whatever is drawn with this program casts a
// solid shadow, however transparent its material.
const char* kDepthFragment = R"(
void main() {}
)";

// A triangle over the whole screen at the far plane: drawn after the opaque surfaces with a
// less-or-equal depth test, it shades only the pixels nothing else covers. The view ray of each
// corner comes from the renderer; between corners it is exact to interpolate (for a perspective
// view, the ray through a pixel is affine in the pixel's place), so each pixel only normalises it.
const char* kSkyVertex = R"(
uniform vec3 uCornerRay[3];
out vec3 vRay;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vRay = uCornerRay[gl_VertexID];
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 vRay;
out vec4 fragColor;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uExponent;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunSize;
uniform int uFog;
uniform vec3 uFogColor;
void main() {
    vec3 dir = normalize(vRay);
    float y = dir.y;
    vec3 c;
    if (y >= 0.0) c = mix(uHorizon, uTop, pow(clamp(y, 0.0, 1.0), max(uExponent, 0.05) * 0.6));
    else c = mix(uHorizon, uGround, pow(clamp(-y * 4.0, 0.0, 1.0), 0.6));
    if (uFog != 0) c = mix(c, uFogColor, (1.0 - smoothstep(0.0, 0.22, abs(y))) * 0.7);
    if (dot(uSunDir, uSunDir) > 0.0) {
        float sd = dot(dir, normalize(uSunDir));
        float disc = smoothstep(cos(uSunSize), cos(uSunSize * 0.7), sd);
        // sd^48 and sd^6 by squaring, a few multiplications instead of two powers.
        float s1 = max(sd, 0.0), s2 = s1 * s1, s6 = s2 * s2 * s2, s12 = s6 * s6, s24 = s12 * s12;
        float glow = s24 * s24 * 0.35 + s6 * 0.12;
        c += uSunColor * (disc + glow);
    }
    fragColor = vec4(c, 1.0);
}
)";

// Writes each switch as a number, zeros included, because the bodies test values (#if SHADOWS)
// rather than whether a name is defined. The light counts become loop bounds over uniform arrays,
// so directional must stay within 4 and points within 8. A pattern other than 0, 1, 2 or 4 draws
// rings, and a fog mode other than 0, 1 or 2 is squared exponential, as those are the #else
// branches. SUBJECT is forced to 0 for an unlit form, whose shader skips the lighting that would
// use it.
std::string litHeader(const LitForm& f) {
    return "#define SIMPLE " + std::to_string(f.simple ? 1 : 0) + "\n#define PATTERN " +
           std::to_string(f.pattern) + "\n#define UNLIT " + std::to_string(f.unlit ? 1 : 0) +
           "\n#define SHADOWS " + std::to_string(f.shadows ? 1 : 0) + "\n#define FOG_MODE " +
           std::to_string(f.fogMode) + "\n#define DIR_LIGHTS " + std::to_string(f.directional) +
           "\n#define POINT_LIGHTS " + std::to_string(f.points) + "\n#define SUBJECT " +
           std::to_string(f.subject && !f.unlit ? 1 : 0) + "\n";
}

}  // namespace

// Pair it with litFragment() of the same form: the header decides which outputs exist here and
// which inputs exist there, and a fragment input with no matching output keeps the program from
// linking. The text holds no #version line, which GLSL wants ahead of everything else, so it has
// to be put in front.
std::string litVertex(const LitForm& form) {
    return litHeader(form) + kInstanceInputs + kLitVertexBody;
}
// The patterns are built from stripe(), whose bands are one pattern scale wide: at q.x = 2 it gets
// 1 and returns full colour, at q.x = 1 it gets 0.5 and returns none. The checker combines three
// of them as a soft exclusive-or, a + b - 2ab, so two overlapping bands cancel (1 + 1 - 2 = 0).
// Linear fog with start 10 and end 30 is half mixed in at distance 20.
std::string litFragment(const LitForm& form) {
    return litHeader(form) + kLitFragmentBody;
}
// Like the three functions below, it returns a string literal that lives as long as the program,
// so the caller must not free it.
const char* depthVertex() {
    return kDepthVertex;
}
const char* depthFragment() {
    return kDepthFragment;
}
// Needs a draw of three vertices starting at 0, because gl_VertexID picks both the corner and its
// ray; no vertex attributes are read. The corners are (-1, -1), (3, -1) and (-1, 3), two of them
// off screen, and uCornerRay must hold the rays for those points in that order. The rays must not
// be normalised one by one: the screen's centre is half of corner 0 plus a quarter of each other,
// which gives the right direction only for unscaled rays.
const char* skyVertex() {
    return kSkyVertex;
}
// Its colours go out as they are mixed, without the shoulder and gamma step that ends the lit
// program. The fog colour set here is therefore a screen colour, where the lit program takes a
// linear one.
const char* skyFragment() {
    return kSkyFragment;
}

}  // namespace kd::app::shaders
