#include "app/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Lighting.h"

namespace kd::app {

namespace {

constexpr int kShadowUnit = 1;

// Colours are authored as they look on screen (sRGB); light adds up in linear space.
glm::vec3 linear(glm::vec3 c) {
    return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f));
}

const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSide;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uShapeScale;
uniform vec2 uCapsule;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vLocal;
out vec4 vLightPos;
void main() {
    vec3 p = aPos * uShapeScale;
    vec3 n = aNormal / uShapeScale;
    if (uCapsule.x > 0.0) {
        p = aPos * uCapsule.x + vec3(0.0, aSide * uCapsule.y, 0.0);
        n = aNormal;
    }
    vec4 w = uModel * vec4(p, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * n;
    vColor = aColor;
    vLocal = p;
    vLightPos = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vLocal;
in vec4 vLightPos;
out vec4 fragColor;

uniform vec4 uColor;        // linear rgb, alpha
uniform vec3 uEmissive;     // linear
uniform int uUnlit;
uniform int uPattern;
uniform vec4 uPatternColor; // linear rgb, strength
uniform float uPatternScale;
uniform float uPatternGlow;
uniform float uRim;
uniform vec3 uCameraPos;

uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uDirCount;
uniform vec3 uDirDirection[4];
uniform vec3 uDirColor[4];
uniform int uShadowLight;
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform vec3 uRimColor;
uniform float uRimStrength;

uniform int uFogMode;       // 0 none, 1 linear, 2 exp, 3 exp2
uniform vec3 uFogColor;     // linear
uniform vec3 uFogParams;    // density, start, end

uniform sampler2DShadow uShadowMap;
uniform int uShadowOn;
uniform float uShadowTexel;

float stripe(float x) {
    float w = max(fwidth(x), 1e-4);
    float t = abs(fract(x) - 0.5) * 2.0;  // 1 at whole numbers, 0 halfway
    return smoothstep(0.5 - w, 0.5 + w, t);
}

// 1 inside [lo, hi] of each whole unit of x, with a soft edge a pixel wide.
float within(float x, float lo, float hi) {
    float w = max(fwidth(x), 1e-4);
    float f = fract(x);
    return smoothstep(lo - w, lo + w, f) * (1.0 - smoothstep(hi - w, hi + w, f));
}

// Window panes on the upright faces of a block (a box turned about y only): across the face and up
// the floors; the tops and bottoms stay plain.
float pane() {
    if (abs(normalize(vNormal).y) > 0.5) return 0.0;
    vec3 q = vLocal / max(uPatternScale, 1e-3);
    return within(q.x + q.z, 0.22, 0.78) * within(q.y, 0.28, 0.82);
}

// Whether the pane here is lit from inside: a fixed, even scatter of the panes.
float paneLit() {
    vec3 q = vLocal / max(uPatternScale, 1e-3);
    vec2 cell = floor(vec2(q.x + q.z, q.y));
    float h = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
    return step(1.0 - uPatternGlow, h);
}

float pattern() {
    vec3 q = vLocal / max(uPatternScale, 1e-3);
    if (uPattern == 1) {
        float a = stripe(q.x * 0.5), b = stripe(q.z * 0.5), c = stripe(q.y * 0.5);
        float ab = a + b - 2.0 * a * b;
        return ab + c - 2.0 * ab * c;
    }
    if (uPattern == 2) return stripe(q.x * 0.5);
    if (uPattern == 3) return stripe(length(q.xz) * 0.5);
    if (uPattern == 4) return pane();
    return 0.0;
}

float shadow() {
    if (uShadowOn == 0) return 1.0;
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four filtered lookups (each already a 2x2 comparison) give a soft edge cheaply.
    float s = 0.0;
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z - 0.0015));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, p.z - 0.0015));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, p.z - 0.0015));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, p.z - 0.0015));
    return s * 0.25;
}

void main() {
    vec4 base = uColor * vColor;
    float pat = uPattern != 0 ? pattern() : 0.0;
    if (uPattern != 0) base.rgb = mix(base.rgb, uPatternColor.rgb, pat * uPatternColor.a);
    // Lit panes glow whatever the light outside.
    vec3 glow = uPattern == 4 && uPatternGlow > 0.0 ? uPatternColor.rgb * pat * paneLit() : vec3(0.0);
    vec3 color;
    if (uUnlit != 0) {
        color = base.rgb + uEmissive;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 v = normalize(uCameraPos - vWorld);
        // Soft, toy-like shading: a hemisphere of ambient light, wrapped diffuse with a gentle
        // step between lit and shaded sides, a small plastic highlight.
        vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vec3 specular = vec3(0.0);
        for (int i = 0; i < uDirCount; ++i) {
            vec3 l = -uDirDirection[i];
            float ndl = dot(n, l);
            float wrap = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
            float d = mix(wrap, smoothstep(0.25, 0.55, wrap), 0.55);
            float sh = (i == uShadowLight) ? mix(0.22, 1.0, shadow()) : 1.0;
            light += uDirColor[i] * d * sh;
            vec3 h = normalize(l + v);
            specular += uDirColor[i] * pow(max(dot(n, h), 0.0), 40.0) * 0.18 * sh * step(0.0, ndl);
        }
        for (int i = 0; i < uPointCount; ++i) {
            vec3 dl = uPointPosition[i] - vWorld;
            float dist = length(dl);
            float k = clamp(1.0 - (dist * dist) / (uPointRange[i] * uPointRange[i]), 0.0, 1.0);
            float ndl = max(dot(n, dl / max(dist, 1e-4)) * 0.8 + 0.2, 0.0);
            light += uPointColor[i] * ndl * k * k;
        }
        float fres = pow(1.0 - max(dot(n, v), 0.0), 3.0);
        vec3 rim = uRimColor * uRimStrength * uRim * smoothstep(0.15, 0.9, fres);
        color = base.rgb * light + specular * uRim + rim + uEmissive;
    }
    color += glow;
    if (uFogMode != 0 && uUnlit == 0) {
        float dist = length(vWorld - uCameraPos);
        float f = 0.0;
        if (uFogMode == 1) f = clamp((dist - uFogParams.y) / max(uFogParams.z - uFogParams.y, 1e-3), 0.0, 1.0);
        else if (uFogMode == 2) f = 1.0 - exp(-uFogParams.x * dist);
        else f = 1.0 - exp(-(uFogParams.x * dist) * (uFogParams.x * dist));
        color = mix(color, uFogColor, f);
    }
    // Filmic-ish shoulder so bright lights do not clip flat, then back to screen colours.
    color = color / (1.0 + 0.12 * max(color - 0.8, 0.0));
    fragColor = vec4(pow(max(color, 0.0), vec3(1.0 / 2.2)), base.a);
}
)";

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in float aSide;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
uniform vec3 uShapeScale;
uniform vec2 uCapsule;
void main() {
    vec3 p = aPos * uShapeScale;
    if (uCapsule.x > 0.0) p = aPos * uCapsule.x + vec3(0.0, aSide * uCapsule.y, 0.0);
    gl_Position = uLightViewProj * uModel * vec4(p, 1.0);
}
)";

const char* kDepthFragment = R"(
void main() {}
)";

const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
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
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float y = dir.y;
    vec3 c;
    if (y >= 0.0) c = mix(uHorizon, uTop, pow(clamp(y, 0.0, 1.0), max(uExponent, 0.05) * 0.6));
    else c = mix(uHorizon, uGround, pow(clamp(-y * 4.0, 0.0, 1.0), 0.6));
    if (uFog != 0) c = mix(c, uFogColor, (1.0 - smoothstep(0.0, 0.22, abs(y))) * 0.7);
    if (dot(uSunDir, uSunDir) > 0.0) {
        float sd = dot(dir, normalize(uSunDir));
        float disc = smoothstep(cos(uSunSize), cos(uSunSize * 0.7), sd);
        float glow = pow(max(sd, 0.0), 48.0) * 0.35 + pow(max(sd, 0.0), 6.0) * 0.12;
        c += uSunColor * (disc + glow);
    }
    fragColor = vec4(c, 1.0);
}
)";

glm::mat3 normalMatrix(const glm::mat4& m) {
    return glm::transpose(glm::inverse(glm::mat3(m)));
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    for (auto& m : shapes_) release(m);
    for (auto& [k, m] : custom_) release(m);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
}

bool SceneRenderer::init(std::string& error) {
    if (!lit_.build(kLitVertex, kLitFragment, error)) return false;
    if (!depth_.build(kDepthVertex, kDepthFragment, error)) return false;
    if (!sky_.build(kSkyVertex, kSkyFragment, error)) return false;

    Geometry g[9] = {makeBox(),    makeSphere(16, 28), makeCapsule(16, 28), makeCylinder(28), makePlane(),
                     makeDisc(48), makeSphere(8, 12),  makeCapsule(8, 12),  makeCylinder(12)};
    for (int i = 0; i < 9; ++i) {
        orientOutward(g[i]);
        shapes_[i] = upload(g[i]);
    }
    glGenVertexArrays(1, &emptyVao_);

    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);  // the type OpenGL ES pairs with a 24-bit depth
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    const GLenum noColour = GL_NONE;  // glDrawBuffers: the form OpenGL ES has too
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // Shadows are a nicety: go on without them.
        glDeleteFramebuffers(1, &shadowFbo_);
        shadowFbo_ = 0;
    }
    return true;
}

SceneRenderer::GpuMesh SceneRenderer::upload(const Geometry& g) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.vertices.size() * sizeof(Vertex)), g.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g.indices.size() * sizeof(std::uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, side));
    glBindVertexArray(0);
    m.indexCount = GLsizei(g.indices.size());
    return m;
}

void SceneRenderer::release(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = GpuMesh{};
}

const SceneRenderer::GpuMesh* SceneRenderer::meshFor(const MeshDrawer& r, bool coarse) {
    if (coarse) {
        if (r.shape == MeshShape::Sphere) return &shapes_[6];
        if (r.shape == MeshShape::Capsule) return &shapes_[7];
        if (r.shape == MeshShape::Cylinder) return &shapes_[8];
    }
    switch (r.shape) {
        case MeshShape::Box:
            return &shapes_[0];
        case MeshShape::Sphere:
            return &shapes_[1];
        case MeshShape::Capsule:
            return &shapes_[2];
        case MeshShape::Cylinder:
            return &shapes_[3];
        case MeshShape::Plane:
            return &shapes_[4];
        case MeshShape::Disc:
            return &shapes_[5];
        case MeshShape::Custom:
            break;
    }
    const Mesh* mesh = r.mesh.get();
    if (!mesh || mesh->indices.empty() || mesh->positions.empty()) return nullptr;
    auto it = custom_.find(mesh);
    // A freed mesh's address can come back for a new one: the weak pointer tells them apart.
    if (it != custom_.end() && (it->second.source.expired() || it->second.source.lock() != r.mesh ||
                                it->second.version != mesh->version)) {
        release(it->second);
        custom_.erase(it);
        it = custom_.end();
    }
    if (it != custom_.end()) return &it->second;

    Geometry g;
    g.vertices.resize(mesh->positions.size());
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        g.vertices[i].position = mesh->positions[i];
        if (i < mesh->colors.size()) g.vertices[i].color = mesh->colors[i];
    }
    for (std::uint32_t idx : mesh->indices)
        if (idx >= mesh->positions.size())
            return nullptr;  // bad data: draw nothing rather than read past the end
    g.indices = mesh->indices;
    if (mesh->normals.size() == mesh->positions.size()) {
        for (std::size_t i = 0; i < mesh->normals.size(); ++i) g.vertices[i].normal = mesh->normals[i];
    } else {
        // Flat normals: every triangle gets vertices of its own.
        Geometry flat;
        for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
            Vertex a = g.vertices[g.indices[i]], b = g.vertices[g.indices[i + 1]],
                   c = g.vertices[g.indices[i + 2]];
            glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            n = glm::length(n) > 1e-12f ? glm::normalize(n) : glm::vec3(0, 1, 0);
            a.normal = b.normal = c.normal = n;
            const auto base = static_cast<std::uint32_t>(flat.vertices.size());
            flat.vertices.insert(flat.vertices.end(), {a, b, c});
            flat.indices.insert(flat.indices.end(), {base, base + 1, base + 2});
        }
        g = std::move(flat);
    }
    GpuMesh gm = upload(g);
    gm.source = r.mesh;
    gm.version = mesh->version;
    gm.submeshes = mesh->submeshes;
    for (auto& s : gm.submeshes) {
        // Keep ranges inside the index buffer.
        s.firstIndex = std::min<std::uint32_t>(s.firstIndex, std::uint32_t(gm.indexCount));
        s.indexCount = std::min<std::uint32_t>(s.indexCount, std::uint32_t(gm.indexCount) - s.firstIndex);
    }
    return &custom_.emplace(mesh, std::move(gm)).first->second;
}

void SceneRenderer::collect(Engine& engine, const glm::vec3& eye) {
    items_.clear();
    static const Material kDefault;
    for (const auto& o : engine.objects()) {
        if (o->destroyed() || !o->activeInTree()) continue;
        for (const MeshDrawer* r : o->getComponents<MeshDrawer>()) {
            if (!r->enabled() || !r->visible) continue;
            const glm::mat4 model = o->transform().worldMatrix() *
                                    glm::translate(glm::mat4(1.0f), r->center) *
                                    glm::mat4_cast(r->orientation);
            // Round shapes that cover only a few pixels get the coarse mesh.
            const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                          glm::length(glm::vec3(model[2]))});
            const float extent =
                scale * std::max(r->radius, r->shape == MeshShape::Capsule ? r->height * 0.5f : 0.0f);
            const bool coarse = extent < 0.035f * glm::length(glm::vec3(model[3]) - eye);
            const GpuMesh* mesh = meshFor(*r, coarse);
            if (!mesh) continue;
            Item it;
            it.mesh = mesh;
            it.model = model;
            switch (r->shape) {
                case MeshShape::Box:
                    it.shapeScale = r->size;
                    break;
                case MeshShape::Sphere:
                    it.shapeScale = glm::vec3(r->radius);
                    break;
                case MeshShape::Capsule:
                    it.capsule = {std::max(r->radius, 1e-4f), std::max(0.0f, r->height * 0.5f - r->radius)};
                    break;
                case MeshShape::Cylinder:
                    it.shapeScale = {r->radius, r->height, r->radius};
                    break;
                case MeshShape::Plane:
                    it.shapeScale = {r->size.x, 1.0f, r->size.z};
                    break;
                case MeshShape::Disc:
                    it.shapeScale = {r->radius, 1.0f, r->radius};
                    break;
                case MeshShape::Custom:
                    break;
            }
            // A zero scale would break the normals; such a shape is invisible anyway.
            if (it.shapeScale.x == 0 || it.shapeScale.y == 0 || it.shapeScale.z == 0) continue;
            const float det =
                glm::determinant(glm::mat3(it.model)) * it.shapeScale.x * it.shapeScale.y * it.shapeScale.z;
            if (std::abs(det) < 1e-12f) continue;
            it.mirrored = det < 0.0f;
            it.layerBit = 1u << (o->layer() & 31);
            it.castsShadow = r->castsShadow;
            const auto& mats = r->materials;
            if (r->shape == MeshShape::Custom && !mesh->submeshes.empty()) {
                for (std::size_t s = 0; s < mesh->submeshes.size(); ++s) {
                    Item sub = it;
                    sub.firstIndex = GLint(mesh->submeshes[s].firstIndex);
                    sub.indexCount = GLsizei(mesh->submeshes[s].indexCount);
                    const MaterialPtr& m = mats.empty() ? nullptr : mats[std::min(s, mats.size() - 1)];
                    sub.material = m ? m.get() : &kDefault;
                    if (sub.indexCount > 0) items_.push_back(sub);
                }
            } else {
                it.indexCount = mesh->indexCount;
                it.material = (!mats.empty() && mats.front()) ? mats.front().get() : &kDefault;
                items_.push_back(it);
            }
        }
    }
}

void SceneRenderer::renderShadow(const Lights& lights, const glm::mat4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.use();
    depth_.set("uLightViewProj", lightViewProj);
    for (const Item& it : items_) {
        if (!it.castsShadow || it.material->color.a < 0.5f || it.material->unlit) continue;
        depth_.set("uModel", it.model);
        depth_.set("uShapeScale", it.shapeScale);
        depth_.set("uCapsule", it.capsule);
        glBindVertexArray(it.mesh->vao);
        glDrawElements(GL_TRIANGLES, it.indexCount, GL_UNSIGNED_INT,
                       (void*)(std::uintptr_t(it.firstIndex) * 4));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::drawSky(const glm::mat4& view, const glm::mat4& proj, Engine& engine) {
    const Lighting& rs = Lighting::of(engine);
    if (!rs.sky) return;
    const SkyMaterial& s = *rs.sky;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.use();
    sky_.set("uInvViewProj", glm::inverse(proj * view));
    sky_.set("uTop", s.top);
    sky_.set("uHorizon", s.horizon);
    sky_.set("uGround", s.ground);
    sky_.set("uExponent", s.exponent);
    sky_.set("uSunDir", s.sunDirection);
    sky_.set("uSunColor", s.sunColor);
    sky_.set("uSunSize", s.sunSize);
    sky_.set("uFog", rs.fog ? 1 : 0);
    sky_.set("uFogColor", rs.fogColor);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::drawItems(Camera& cam, const glm::mat4& view, const glm::mat4& proj, const Lights& lights,
                              const glm::mat4& lightViewProj, bool shadowOn, Engine& engine) {
    const Lighting& rs = Lighting::of(engine);
    const glm::vec3 camPos = cam.object().transform().position();
    const glm::vec3 camFwd = cam.object().transform().forward();

    lit_.use();
    lit_.set("uViewProj", proj * view);
    lit_.set("uLightViewProj", lightViewProj);
    lit_.set("uCameraPos", camPos);
    const glm::vec3 amb = linear(rs.ambientColor);
    lit_.set("uAmbientSky", amb * 1.15f);
    lit_.set("uAmbientGround", amb * 0.6f);
    lit_.set("uDirCount", lights.directional);
    for (int i = 0; i < lights.directional; ++i) {
        const std::string n = std::to_string(i);
        glUniform3fv(lit_.location(("uDirDirection[" + n + "]").c_str()), 1, &lights.dirDirection[i][0]);
        glUniform3fv(lit_.location(("uDirColor[" + n + "]").c_str()), 1, &lights.dirColor[i][0]);
    }
    lit_.set("uShadowLight", shadowOn ? lights.shadowCaster : -1);
    lit_.set("uPointCount", lights.points);
    for (int i = 0; i < lights.points; ++i) {
        const std::string n = std::to_string(i);
        glUniform3fv(lit_.location(("uPointPosition[" + n + "]").c_str()), 1, &lights.pointPosition[i][0]);
        glUniform3fv(lit_.location(("uPointColor[" + n + "]").c_str()), 1, &lights.pointColor[i][0]);
        glUniform1f(lit_.location(("uPointRange[" + n + "]").c_str()), lights.pointRange[i]);
    }
    lit_.set("uRimColor", linear(rs.rimColor));
    lit_.set("uRimStrength", rs.rimStrength);
    int fogMode = 0;
    if (rs.fog) fogMode = rs.fogMode == FogMode::Linear ? 1 : (rs.fogMode == FogMode::Exponential ? 2 : 3);
    lit_.set("uFogMode", fogMode);
    lit_.set("uFogColor", linear(rs.fogColor));
    lit_.set("uFogParams", glm::vec3(rs.fogDensity, rs.fogStart, rs.fogEnd));
    lit_.set("uShadowOn", shadowOn ? 1 : 0);
    lit_.set("uShadowTexel", 1.0f / float(shadowSize_));
    // The shadow map has a unit of its own: a depth texture left on unit 0 would meet the
    // interface's colour samplers there, which WebGL refuses to draw with.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    lit_.set("uShadowMap", kShadowUnit);
    glActiveTexture(GL_TEXTURE0);

    const bool viewMirrored = glm::determinant(glm::mat3(view)) < 0.0f;
    auto draw = [&](const Item& it) {
        const Material& m = *it.material;
        lit_.set("uModel", it.model);
        lit_.set("uNormalMat", normalMatrix(it.model));
        lit_.set("uShapeScale", it.shapeScale);
        lit_.set("uCapsule", it.capsule);
        lit_.set("uColor", glm::vec4(linear(glm::vec3(m.color)), m.color.a));
        lit_.set("uEmissive", linear(m.emissive));
        lit_.set("uUnlit", m.unlit ? 1 : 0);
        lit_.set("uPattern", static_cast<int>(m.pattern));
        lit_.set("uPatternColor", glm::vec4(linear(glm::vec3(m.patternColor)), m.patternColor.a));
        lit_.set("uPatternScale", m.patternScale);
        lit_.set("uPatternGlow", m.patternGlow);
        lit_.set("uRim", m.rim);
        if (m.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glFrontFace((it.mirrored != viewMirrored) ? GL_CW : GL_CCW);
        glBindVertexArray(it.mesh->vao);
        glDrawElements(GL_TRIANGLES, it.indexCount, GL_UNSIGNED_INT,
                       (void*)(std::uintptr_t(it.firstIndex) * 4));
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    std::vector<const Item*> opaque, blended;
    for (Item& it : items_) {
        if (!(it.layerBit & cam.layerMask)) continue;
        it.viewDepth = glm::dot(glm::vec3(it.model[3]) - camPos, camFwd);
        if (it.viewDepth < -50.0f) continue;  // well behind the camera
        (it.material->color.a < 0.999f ? blended : opaque).push_back(&it);
    }
    // Near to far, so hidden surfaces fail the depth test before they are shaded.
    std::sort(opaque.begin(), opaque.end(),
              [](const Item* a, const Item* b) { return a->viewDepth < b->viewDepth; });
    for (const Item* it : opaque) draw(*it);
    if (!blended.empty()) {
        std::sort(blended.begin(), blended.end(),
                  [](const Item* a, const Item* b) { return a->viewDepth > b->viewDepth; });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Item* it : blended) draw(*it);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glFrontFace(GL_CCW);
}

void SceneRenderer::render(Engine& engine, glm::ivec2 size) {
    Camera* eyeCam = Camera::main(engine);
    collect(engine, eyeCam ? eyeCam->object().transform().position() : glm::vec3(0.0f));
    // Draw into whatever the caller bound (the window or an offscreen picture), after the shadow pass.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    Lights lights;
    for (const auto& o : engine.objects()) {
        if (o->destroyed() || !o->activeInTree()) continue;
        for (const Light* l : o->getComponents<Light>()) {
            if (!l->enabled() || l->intensity <= 0.0f) continue;
            const glm::vec3 c = linear(l->color) * l->intensity;
            if (l->type == LightType::Directional && lights.directional < 4) {
                const int i = lights.directional++;
                lights.dirDirection[i] = glm::normalize(o->transform().forward());
                lights.dirColor[i] = c;
                if (l->castsShadows && lights.shadowCaster < 0) lights.shadowCaster = i;
            } else if (l->type == LightType::Point && lights.points < 8) {
                const int i = lights.points++;
                lights.pointPosition[i] = o->transform().position();
                lights.pointColor[i] = c;
                lights.pointRange[i] = std::max(l->range, 1e-3f);
            }
        }
    }

    std::vector<Camera*> cams;
    for (const auto& o : engine.objects())
        if (!o->destroyed() && o->activeInTree())
            for (Camera* c : o->getComponents<Camera>())
                if (c->enabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    glViewport(0, 0, size.x, size.y);
    glClearColor(0.08f, 0.09f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cams.empty()) return;

    // The shadow covers the ground around where the first camera looks.
    glm::mat4 lightViewProj(1.0f);
    const bool shadowOn = shadowFbo_ && lights.shadowCaster >= 0;
    if (shadowOn) {
        Camera* focusCam = Camera::main(engine);
        if (!focusCam) focusCam = cams.front();
        const Transform& t = focusCam->object().transform();
        const glm::vec3 p = t.position(), f = t.forward();
        float d = 15.0f;
        if (f.y < -0.05f) d = std::clamp(-p.y / f.y, 4.0f, 40.0f);
        glm::vec3 focus = p + f * d;
        const float radius = 24.0f;
        const glm::vec3 dir = lights.dirDirection[lights.shadowCaster];
        const glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::mat4 lightView = glm::lookAt(focus - dir * 60.0f, focus, up);
        // Snap to whole texels so the shadow edges do not crawl as the camera moves.
        const float texel = 2.0f * radius / float(shadowSize_);
        glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
        glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
        lightView = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * lightView;
        lightViewProj = glm::ortho(-radius, radius, -radius, radius, 1.0f, 160.0f) * lightView;
        renderShadow(lights, lightViewProj);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        glViewport(0, 0, size.x, size.y);
    }

    const float aspect = size.y > 0 ? float(size.x) / float(size.y) : 1.0f;
    for (Camera* cam : cams) {
        const glm::mat4 view = cam->viewMatrix();
        const glm::mat4 proj = cam->projectionMatrix(aspect);
        switch (cam->clear) {
            case CameraBackdrop::Sky:
            case CameraBackdrop::PlainColor: {
                const glm::vec4 bg = cam->backgroundColor;
                glClearColor(bg.r, bg.g, bg.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                if (cam->clear == CameraBackdrop::Sky) drawSky(view, proj, engine);
                break;
            }
            case CameraBackdrop::OverEarlier:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraBackdrop::Nothing:
                break;
        }
        drawItems(*cam, view, proj, lights, lightViewProj, shadowOn, engine);
    }
    glBindVertexArray(0);
}

}  // namespace kd::app
