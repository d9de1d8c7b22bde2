#include "app/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/SceneShaders.h"
#include "app/ShadowFit.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Lighting.h"

namespace kd::app {

namespace {

constexpr int kShadowUnit = 1;

// Colours are authored as they look on screen (sRGB); light adds up in linear space.
glm::vec3 linear(glm::vec3 c) {
    // Negative channels are cut to zero first, because pow has no defined result for them. A
    // channel of 0.5 becomes about 0.22; values above 1 stay above 1, so bright emissive colours
    // keep their strength.
    return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f));
}

// The inverse transpose keeps normals at right angles to their surface under uneven scale: a scale
// of (2, 1, 1) turns into (0.5, 1, 1) for normals. The matrix must be invertible, which collect
// ensures by skipping shapes whose determinant is nearly zero. The result is not of unit length.
glm::mat3 normalMatrix(const glm::mat4& m) {
    return glm::transpose(glm::inverse(glm::mat3(m)));
}

// One instance in the instance buffer, as the lit and depth programs read it (SceneShaders.cpp).
constexpr int kModel = 0, kNormalMat = 16, kShape = 25, kColor = 29, kEmissive = 33, kPatternColor = 37,
              kParams = 41, kInstanceFloats = 45;
// The offsets above count floats, not bytes: 16 for the model matrix, 9 for the normal matrix and
// five groups of 4 make 45, so one instance takes 180 bytes. uploadInstances writes by these
// offsets and drawBatches points the attributes by them, so both must change together.
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

// The shadow map's side, by quality: the full map around the camera's view, smaller maps fitted to
// the fighters and the mat.
int shadowMapSize(DrawQuality q) {
    // Each level asks for its own size, so a change of quality makes ensureShadowMap allocate the
    // texture's storage again.
    switch (q) {
        case DrawQuality::Low:
            return 512;
        case DrawQuality::Medium:
            return 1024;
        case DrawQuality::High:
            break;
    }
    return 1536;
}

// Below this many pixels across, a shape is not drawn (reduced quality only): the eyes and fingers
// of the back rows, the stars' specks.
float smallestPixels(DrawQuality q) {
    // Zero at full quality switches the size test in collect off altogether.
    return q == DrawQuality::Low ? 1.5f : (q == DrawQuality::Medium ? 0.75f : 0.0f);
}

// How round shapes are cut: 0 fine, 1 coarse, 2 coarsest, by how many pixels of radius they span.
// At full quality as it always was: coarse below about 22 pixels. At medium, the fighters so too,
// the rest fine only above 40 pixels; at low, the fighters fine above 40 pixels, the rest above 80
// and coarsest below 20, the crowd a step coarser still.
int detailFor(DrawQuality level, float extent, float distance, float pixelsPerUnitAtOne,
              const MeshDrawer& r) {
    // This limit ignores the picture's size: a radius of 0.5 turns coarse beyond about 14 units,
    // since 0.5 / 0.035 is 14.3.
    const bool coarse = extent < 0.035f * distance;
    if (level == DrawQuality::High || (level == DrawQuality::Medium && r.shadowFocus)) return coarse ? 1 : 0;
    // The radius as it appears on screen; the lower limit on distance avoids dividing by zero when
    // the eye sits on the shape. With 935 pixels per unit at distance one, a radius of 0.5 seen
    // from 10 units spans about 47 pixels: fine at medium quality, and at low quality 1, or 2 in
    // the background.
    const float pixels = extent * pixelsPerUnitAtOne / std::max(distance, 1e-3f);
    if (level == DrawQuality::Medium || r.shadowFocus) return pixels > 40.0f ? 0 : 1;
    const int detail = pixels > 80.0f ? 0 : (pixels > 20.0f ? 1 : 2);
    // Capped at 2, because meshFor has only three cuts of each round shape.
    return std::min(2, detail + (r.background ? 1 : 0));
}

// The radius of a shape's bounds before the object's scale.
float shapeRadius(const MeshDrawer& r) {
    // Gives the radius of a sphere around the shape's own middle. A capsule's height includes its
    // round ends, so half of it reaches the tip unless the radius is larger. A cylinder of radius
    // 3 and height 8 gives 5, the distance from the middle to the rim. Custom meshes give 0 here,
    // because collect takes their bounds from the uploaded vertices.
    switch (r.shape) {
        case MeshShape::Box:
            return 0.5f * glm::length(r.size);
        case MeshShape::Sphere:
            return r.radius;
        case MeshShape::Capsule:
            return std::max(r.radius, r.height * 0.5f);
        case MeshShape::Cylinder:
            return std::sqrt(r.radius * r.radius + 0.25f * r.height * r.height);
        case MeshShape::Plane:
            return 0.5f * std::sqrt(r.size.x * r.size.x + r.size.z * r.size.z);
        case MeshShape::Disc:
            return r.radius;
        case MeshShape::Custom:
            break;
    }
    return 0.0f;
}

}  // namespace

// The context that made these names must still be current here. A name is still zero where init
// stopped early or no shadow was ever needed.
SceneRenderer::~SceneRenderer() {
    for (auto& m : shapes_) release(m);
    for (auto& [k, m] : custom_) release(m);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
}

// Looks the form up by its key and builds it on first use. A failed build is stored as a null
// pointer, so later calls return nullptr at once without building or logging again, and leave
// error untouched. Callers must therefore test the pointer, not the text. The programs sit behind
// unique pointers, so the addresses drawItems remembers stay good while the map grows.
GlProgram* SceneRenderer::litProgram(const shaders::LitForm& form, std::string& error) {
    auto it = lit_.find(form.key());
    if (it != lit_.end()) return it->second.get();
    auto made = std::make_unique<GlProgram>();
    if (!made->build(shaders::litVertex(form).c_str(), shaders::litFragment(form).c_str(), error, cache_)) {
        // Said once per form; what needs it is then not drawn.
        log::error("A lit surface program does not build: " + error);
        made.reset();
    }
    return lit_.emplace(form.key(), std::move(made)).first->second.get();
}

bool SceneRenderer::init(DrawQuality level, std::string& error, ProgramCache* cache) {
    cache_ = cache;
    cards_.setCache(cache);
    // The plainest lit form now, so a driver that cannot build it stops the start; the others are
    // built when a scene first needs them.
    shaders::LitForm plain;
    plain.simple = level == DrawQuality::Low;
    plain.shadows = true;
    if (!litProgram(plain, error)) return false;
    if (!depth_.build(shaders::depthVertex(), shaders::depthFragment(), error, cache_)) return false;
    if (!sky_.build(shaders::skyVertex(), shaders::skyFragment(), error, cache_)) return false;

    glGenBuffers(1, &instanceVbo_);
    Geometry g[12] = {makeBox(),        makeSphere(16, 28), makeCapsule(16, 28), makeCylinder(28),
                      makePlane(),      makeDisc(48),       makeSphere(8, 12),   makeCapsule(8, 12),
                      makeCylinder(12), makeSphere(4, 6),   makeCapsule(2, 6),   makeCylinder(8)};
    for (int i = 0; i < 12; ++i) {
        orientOutward(g[i]);
        shapes_[i] = upload(g[i]);
    }
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

// Makes sure a depth map of this size exists and returns whether shadows can be drawn. The
// framebuffer is made once; on a change of size only the texture's storage is replaced, under the
// same name, so the attachment stays in place.
bool SceneRenderer::ensureShadowMap(int size) {
    if (shadowBroken_) return false;
    if (shadowFbo_ && shadowSize_ == size) return true;
    if (!shadowTex_) glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);  // the type OpenGL ES pairs with a 24-bit depth
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup gives the result of the depth test instead of the depth: 1
    // where the reference is no farther than the stored value. Linear filtering then blends
    // neighbouring results, which softens the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    shadowSize_ = size;
    if (!shadowFbo_) {
        GLint previous = 0;
        // The caller's framebuffer is put back below, because render does not bind it again when
        // this method fails.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        const GLenum noColour = GL_NONE;  // glDrawBuffers: the form OpenGL ES has too
        glDrawBuffers(1, &noColour);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        if (!complete) {
            // Shadows are a nicety: go on without them.
            glDeleteFramebuffers(1, &shadowFbo_);
            glDeleteTextures(1, &shadowTex_);
            shadowFbo_ = shadowTex_ = 0;
            // Remembered, so later frames return at the top instead of trying the same framebuffer
            // again.
            shadowBroken_ = true;
            return false;
        }
    }
    return true;
}

// Copies the geometry into buffers of its own and records the layout in a vertex array. The result
// holds three GL names that release has to free.
SceneRenderer::GpuMesh SceneRenderer::upload(const Geometry& g) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.vertices.size() * sizeof(Vertex)), g.vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer's binding is stored in the vertex array, so that must be bound already. The
    // vertex buffer is caught by each attribute pointer instead. This is why drawBatches needs to
    // bind only the vertex array and the instance buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g.indices.size() * sizeof(std::uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          (void*)offsetof(Vertex, normal));
    glEnableVertexAttribArray(shaders::kColor);
    glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          (void*)offsetof(Vertex, color));
    glEnableVertexAttribArray(shaders::kSide);
    glVertexAttribPointer(shaders::kSide, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          (void*)offsetof(Vertex, side));
    // The instance attributes step once per instance; where they point is set at each draw.
    for (int k = 0; k < shaders::kInstanceVectors; ++k) {
        glEnableVertexAttribArray(GLuint(shaders::kInstanceFirst + k));
        glVertexAttribDivisor(GLuint(shaders::kInstanceFirst + k), 1);
    }
    // Unbound, so that a later bind of an index buffer cannot change this mesh.
    glBindVertexArray(0);
    m.indexCount = GLsizei(g.indices.size());
    // Bounds: the middle of the box around the vertices, out to the farthest one.
    if (!g.vertices.empty()) {
        // The box starts inside out, so the first vertex sets both corners. Vertices at x = -1 and
        // x = 3 alone give a centre of 1 and a radius of 2. An empty mesh keeps its default
        // bounds.
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (const Vertex& v : g.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        m.bounds.centre = (lo + hi) * 0.5f;
        for (const Vertex& v : g.vertices)
            m.bounds.radius = std::max(m.bounds.radius, glm::length(v.position - m.bounds.centre));
    }
    return m;
}

// Resetting the struct clears the names, so releasing the same mesh twice deletes nothing the
// second time.
void SceneRenderer::release(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = GpuMesh{};
}

// Finds the GPU mesh for a drawer, uploading a custom one on first use, or returns nullptr when
// there is nothing to draw. Items keep the returned pointer for the frame, so custom_ must not
// move its entries when another is added.
const SceneRenderer::GpuMesh* SceneRenderer::meshFor(const MeshDrawer& r, int detail) {
    if (detail > 0) {
        // The index where that cut's three shapes start in shapes_: a capsule at detail 2 is
        // shapes_[10]. Other shapes fall through and ignore the detail.
        const int base = detail == 1 ? 6 : 9;
        if (r.shape == MeshShape::Sphere) return &shapes_[base];
        if (r.shape == MeshShape::Capsule) return &shapes_[base + 1];
        if (r.shape == MeshShape::Cylinder) return &shapes_[base + 2];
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
        // Reached as well when the version differs, so a mesh edited in place is uploaded afresh
        // once its version changes. release comes before erase because it is what deletes the GL
        // names.
        release(it->second);
        custom_.erase(it);
        it = custom_.end();
    }
    if (it != custom_.end()) return &it->second;

    Geometry g;
    g.vertices.resize(mesh->positions.size());
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        g.vertices[i].position = mesh->positions[i];
        // With fewer colours than positions, the remaining vertices keep the default colour.
        if (i < mesh->colors.size()) g.vertices[i].color = mesh->colors[i];
    }
    // Checked before the flat normals below look vertices up by index. A rejected mesh is not
    // cached, so it is checked again at the next call.
    for (std::uint32_t idx : mesh->indices)
        if (idx >= mesh->positions.size())
            return nullptr;  // bad data: draw nothing rather than read past the end
    g.indices = mesh->indices;
    if (mesh->normals.size() == mesh->positions.size()) {
        for (std::size_t i = 0; i < mesh->normals.size(); ++i) g.vertices[i].normal = mesh->normals[i];
    } else {
        // Flat normals: every triangle gets vertices of its own.
        Geometry flat;
        // One or two leftover indices that make no whole triangle are dropped.
        for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
            Vertex a = g.vertices[g.indices[i]], b = g.vertices[g.indices[i + 1]],
                   c = g.vertices[g.indices[i + 2]];
            glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle without area has no direction, and normalising a zero vector would give
            // NaN, so it gets an upward normal.
            n = glm::length(n) > 1e-12f ? glm::normalize(n) : glm::vec3(0, 1, 0);
            a.normal = b.normal = c.normal = n;
            // Triangles are copied in their old order with three new vertices each, so position n
            // in the old index list is still position n in the new one. The submesh ranges applied
            // below therefore stay right.
            const auto base = static_cast<std::uint32_t>(flat.vertices.size());
            flat.vertices.insert(flat.vertices.end(), {a, b, c});
            flat.indices.insert(flat.indices.end(), {base, base + 1, base + 2});
        }
        g = std::move(flat);
    }
    GpuMesh gm = upload(g);
    // The lookup above compares these two to tell whether the cached copy still belongs to this
    // mesh and is up to date.
    gm.source = r.mesh;
    gm.version = mesh->version;
    gm.submeshes = mesh->submeshes;
    for (auto& s : gm.submeshes) {
        // Keep ranges inside the index buffer.
        s.firstIndex = std::min<std::uint32_t>(s.firstIndex, std::uint32_t(gm.indexCount));
        // The start is limited first, so this subtraction cannot wrap below zero. With 30 indices,
        // a range of 12 from 24 is cut to 6, and one starting at 40 becomes an empty range at 30,
        // which collect leaves out.
        s.indexCount = std::min<std::uint32_t>(s.indexCount, std::uint32_t(gm.indexCount) - s.firstIndex);
    }
    return &custom_.emplace(mesh, std::move(gm)).first->second;
}

void SceneRenderer::collect(Engine& engine, const glm::vec3& eye, DrawQuality level,
                            float pixelsPerUnitAtOne) {
    items_.clear();
    placements_.clear();
    figures_.clear();
    std::unordered_map<const SceneObject*, int> figureOf;
    static const Material kDefault;
    const float smallest = smallestPixels(level);
    std::vector<MeshDrawer*> renderers;
    engine.collect(renderers);
    for (const MeshDrawer* r : renderers) {
        const SceneObject& o = r->object();
        if (!r->visible || o.destroyed()) continue;
        const glm::mat4 model = placements_.matrix(o) * glm::translate(glm::mat4(1.0f), r->center) *
                                glm::mat4_cast(r->orientation);
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        const float distance = glm::length(glm::vec3(model[3]) - eye);
        const float extent =
            scale * std::max(r->radius, r->shape == MeshShape::Capsule ? r->height * 0.5f : 0.0f);
        const int detail = detailFor(level, extent, distance, pixelsPerUnitAtOne, *r);
        const GpuMesh* mesh = meshFor(*r, detail);
        if (!mesh) continue;
        Item it;
        it.mesh = mesh;
        // The shadow map is coarser than the screen: at reduced quality casters need no fine mesh.
        it.casterMesh = level == DrawQuality::High
                            ? mesh
                            : meshFor(*r, level == DrawQuality::Low ? 2 : std::max(detail, 1));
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
        if (r->shape == MeshShape::Custom) {
            it.bounds.centre = glm::vec3(model * glm::vec4(mesh->bounds.centre, 1.0f));
            it.bounds.radius = scale * mesh->bounds.radius;
        } else {
            it.bounds.centre = glm::vec3(model[3]);
            it.bounds.radius = scale * shapeRadius(*r);
        }
        // (The crowd's small parts, eyes and mouths, go a little sooner at low quality.)
        const float least = smallest * (level == DrawQuality::Low && r->background ? 1.7f : 1.0f);
        if (least > 0.0f && 2.0f * it.bounds.radius * pixelsPerUnitAtOne < least * std::max(distance, 1e-3f))
            continue;
        it.mirrored = det < 0.0f;
        it.layerBit = 1u << (o.layer() & 31);
        it.castsShadow = r->castsShadow && !(level == DrawQuality::Low && r->background);
        it.background = r->background;
        it.shadowFocus = r->shadowFocus;
        const auto& mats = r->materials;
        // At low quality a figure of the crowd (its background shapes under one top object) may be
        // drawn as a card; its opaque parts are its picture.
        const SceneObject* top = nullptr;
        if (level == DrawQuality::Low && r->background) {
            top = &o;
            while (top->parent()) top = top->parent();
        }
        auto add = [&](Item& item) {
            item.opaqueCaster = item.castsShadow && item.material->color.a >= 0.5f && !item.material->unlit &&
                                item.indexCount > 0;
            if (item.indexCount <= 0) return;
            if (top && item.material->color.a >= 0.999f) {
                auto [at, fresh] = figureOf.try_emplace(top, int(figures_.size()));
                if (fresh) {
                    figures_.emplace_back();
                    figures_.back().key = top->creationOrder();
                    figures_.back().lo = item.bounds.centre - item.bounds.radius;
                    figures_.back().hi = item.bounds.centre + item.bounds.radius;
                }
                FigureCards::Figure& f = figures_[std::size_t(at->second)];
                f.lo = glm::min(f.lo, item.bounds.centre - item.bounds.radius);
                f.hi = glm::max(f.hi, item.bounds.centre + item.bounds.radius);
                f.parts.push_back(item.model);
                f.partRadius.push_back(item.bounds.radius);
                f.triangles += item.indexCount / 3;
                item.figure = at->second;
            }
            items_.push_back(item);
        };
        if (r->shape == MeshShape::Custom && !mesh->submeshes.empty()) {
            for (std::size_t s = 0; s < mesh->submeshes.size(); ++s) {
                Item sub = it;
                sub.firstIndex = GLint(mesh->submeshes[s].firstIndex);
                sub.indexCount = GLsizei(mesh->submeshes[s].indexCount);
                const MaterialPtr& m = mats.empty() ? nullptr : mats[std::min(s, mats.size() - 1)];
                sub.material = m ? m.get() : &kDefault;
                add(sub);
            }
        } else {
            it.indexCount = mesh->indexCount;
            it.material = (!mats.empty() && mats.front()) ? mats.front().get() : &kDefault;
            add(it);
        }
    }
}

void SceneRenderer::uploadInstances(const std::vector<const Item*>& items, const DrawOrder& order,
                                    bool withMaterial, bool cropped) {
    if (order.order.empty()) return;
    instanceData_.resize(order.order.size() * kInstanceFloats);
    float* out = instanceData_.data();
    for (int index : order.order) {
        const Item& it = *items[std::size_t(index)];
        std::copy_n(&it.model[0][0], 16, out + kModel);
        // The placement's bottom row (always 0, 0, 0, 1) carries the crop instead.
        const glm::vec4 crop = cropped ? it.crop : glm::vec4(1.0f, 0.0f, 1.0f, 0.0f);
        out[kModel + 3] = crop.x;
        out[kModel + 7] = crop.y;
        out[kModel + 11] = crop.z;
        out[kModel + 15] = crop.w;
        out[kShape] = it.shapeScale.x;
        out[kShape + 1] = it.shapeScale.y;
        out[kShape + 2] = it.shapeScale.z;
        out[kShape + 3] = it.capsule.x;
        out[kParams + 3] = it.capsule.y;
        if (withMaterial) {
            const glm::mat3 n = normalMatrix(it.model);
            std::copy_n(&n[0][0], 9, out + kNormalMat);
            const Material& m = *it.material;
            const glm::vec3 c = linear(glm::vec3(m.color)), e = linear(m.emissive),
                            p = linear(glm::vec3(m.patternColor));
            const float values[] = {c.x, c.y,   c.z, m.color.a, e.x, e.y,
                                    e.z, m.rim, p.x, p.y,       p.z, m.patternColor.a};
            std::copy_n(values, 12, out + kColor);
            out[kParams] = float(static_cast<int>(m.pattern));
            out[kParams + 1] = m.patternScale;
            out[kParams + 2] = m.patternGlow;
        }
        out += kInstanceFloats;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto bytes = GLsizeiptr(instanceData_.size() * sizeof(float));
    instanceCapacity_ = std::max(bytes, instanceCapacity_);
    // A fresh store each time, so the driver need not wait for the draws that read the last one.
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceData_.data());
}

// Draws the batches of the order that was uploaded last. The callback binds a program for each
// batch and can refuse, which skips the batch; without one, the program already in use draws them
// all. With faces false, culling and winding stay as the caller set them.
void SceneRenderer::drawBatches(const DrawOrder& order, bool faces, bool viewMirrored,
                                const std::function<bool(const DrawKey&)>& program) {
    // An attribute pointer takes the buffer bound at the time of the call, so this has to come
    // before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (const Batch& b : order.batches) {
        if (program && !program(b.key)) continue;
        const auto* mesh = static_cast<const GpuMesh*>(b.key.mesh);
        glBindVertexArray(mesh->vao);
        // The pointers are moved to the batch's first instance, because the draw call itself
        // always starts at instance 0. A batch from instance 10 starts at byte 1800, and its
        // colour at 1800 + 29 * 4 = 1916.
        const std::uintptr_t base = std::uintptr_t(b.first) * kInstanceStride;
        auto at = [&](int floats) { return (void*)(base + std::uintptr_t(floats) * sizeof(float)); };
        const GLuint loc = shaders::kInstanceFirst;
        // A matrix takes one attribute per column: four for the model, three for the normal
        // matrix, then five single vectors. upload enables them by shaders::kInstanceVectors, so a
        // new vector needs a change in both places.
        for (int k = 0; k < 4; ++k)
            glVertexAttribPointer(loc + GLuint(k), 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                  at(kModel + 4 * k));
        for (int k = 0; k < 3; ++k)
            glVertexAttribPointer(loc + 4 + GLuint(k), 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                                  at(kNormalMat + 3 * k));
        glVertexAttribPointer(loc + 7, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(kShape));
        glVertexAttribPointer(loc + 8, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(kColor));
        glVertexAttribPointer(loc + 9, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(kEmissive));
        glVertexAttribPointer(loc + 10, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(kPatternColor));
        glVertexAttribPointer(loc + 11, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(kParams));
        if (faces) {
            if (b.key.doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            // A mirrored object seen by a mirrored view is turned around twice, so only one of the
            // two swaps the front side.
            glFrontFace((b.key.mirrored != viewMirrored) ? GL_CW : GL_CCW);
        }
        // The offset is in bytes, and each index takes 4.
        glDrawElementsInstanced(GL_TRIANGLES, b.key.indexCount, GL_UNSIGNED_INT,
                                (void*)(std::uintptr_t(b.key.firstIndex) * 4), b.count);
        // One draw call, and the triangles of all its instances: 36 indices drawn 10 times count
        // as 120.
        counts_ += {1, long(b.key.indexCount / 3) * b.count};
    }
}

void SceneRenderer::renderShadow(const glm::mat4& lightViewProj, DrawQuality level, const glm::vec3& lightDir,
                                 const std::vector<Sphere>& focus) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.use();
    depth_.set("uLightViewProj", lightViewProj);
    // Only what lies inside the light's box can darken the map.
    const Frustum box(lightViewProj);
    picked_.clear();
    refs_.clear();
    for (const Item& it : items_) {
        if (!it.opaqueCaster || !box.sees(it.bounds)) continue;
        // The crowd: not at all at reduced quality, and at full quality only where its shadow can
        // reach the ring (a spectator's shadow on the steps is not worth its cost).
        if (it.background && !it.shadowFocus &&
            (level != DrawQuality::High || !castsOnto(lightDir, it.bounds, focus)))
            continue;
        picked_.push_back(&it);
        const GLsizei count = it.casterMesh == it.mesh ? it.indexCount : it.casterMesh->indexCount;
        refs_.push_back({DrawKey{it.casterMesh, it.firstIndex, count, false, false}, 0.0f});
    }
    orderOpaque(refs_, order_);
    uploadInstances(picked_, order_, false);
    drawBatches(order_, false, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Has to run after the opaque items, for the depth test to spare hidden pixels, and before the
// blended ones, which write no depth and would be painted over. Without a sky material the cleared
// background stays.
void SceneRenderer::drawSky(const glm::mat4& view, const glm::mat4& proj, Engine& engine) {
    const Lighting& rs = Lighting::of(engine);
    if (!rs.sky) return;
    const SkyMaterial& s = *rs.sky;
    // Behind everything drawn so far: only the pixels at the far plane are shaded.
    glEnable(GL_DEPTH_TEST);
    // Cleared depth equals the far plane, so a strict less-than would reject the sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.use();
    // The view ray at each corner of the screen-covering triangle, from the near to the far plane.
    const glm::mat4 inv = glm::inverse(proj * view);
    // One triangle that reaches past the edges covers the whole square from -1 to 1.
    const glm::vec2 corners[3] = {{-1.0f, -1.0f}, {3.0f, -1.0f}, {-1.0f, 3.0f}};
    glm::vec3 rays[3];
    for (int i = 0; i < 3; ++i) {
        const glm::vec4 a = inv * glm::vec4(corners[i], -1.0f, 1.0f),
                        b = inv * glm::vec4(corners[i], 1.0f, 1.0f);
        // Left at its full length on purpose: rays blend correctly between corners only while they
        // are not normalised.
        rays[i] = glm::vec3(b) / b.w - glm::vec3(a) / a.w;
    }
    glUniform3fv(sky_.location("uCornerRay"), 3, &rays[0][0]);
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
    counts_ += {1, 1};
    // The depth mask also governs glClear, so left off it would keep the next camera from clearing
    // its depth.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void SceneRenderer::drawItems(Camera& cam, const glm::mat4& view, const glm::mat4& proj, const Lights& lights,
                              const glm::mat4& lightViewProj, bool shadowOn, DrawQuality level,
                              Engine& engine, bool cards, GLuint target, glm::ivec2 size) {
    const Lighting& rs = Lighting::of(engine);
    const glm::vec3 camPos = cam.object().transform().position();
    const glm::vec3 camFwd = cam.object().transform().forward();
    int fogMode = 0;
    if (rs.fog) fogMode = rs.fogMode == FogMode::Linear ? 1 : (rs.fogMode == FogMode::Exponential ? 2 : 3);

    // The frame's part of every lit program this camera uses, set when the program is first used.
    std::vector<GlProgram*> prepared;
    auto prepare = [&](GlProgram& lit) {
        lit.use();
        if (std::find(prepared.begin(), prepared.end(), &lit) != prepared.end()) return;
        prepared.push_back(&lit);
        lit.set("uViewProj", proj * view);
        lit.set("uLightViewProj", lightViewProj);
        lit.set("uCameraPos", camPos);
        const glm::vec3 amb = linear(rs.ambientColor);
        lit.set("uAmbientSky", amb * 1.15f);
        lit.set("uAmbientGround", amb * 0.6f);
        for (int i = 0; i < lights.directional; ++i) {
            const std::string n = std::to_string(i);
            glUniform3fv(lit.location(("uDirDirection[" + n + "]").c_str()), 1, &lights.dirDirection[i][0]);
            glUniform3fv(lit.location(("uDirColor[" + n + "]").c_str()), 1, &lights.dirColor[i][0]);
        }
        lit.set("uShadowLight", shadowOn ? lights.shadowCaster : -1);
        for (int i = 0; i < lights.points; ++i) {
            const std::string n = std::to_string(i);
            glUniform3fv(lit.location(("uPointPosition[" + n + "]").c_str()), 1, &lights.pointPosition[i][0]);
            glUniform3fv(lit.location(("uPointColor[" + n + "]").c_str()), 1, &lights.pointColor[i][0]);
            glUniform1f(lit.location(("uPointRange[" + n + "]").c_str()), lights.pointRange[i]);
        }
        lit.set("uRimColor", linear(rs.rimColor));
        lit.set("uRimStrength", rs.rimStrength);
        // The subject light rides with the camera: its key from above the left shoulder, its rim
        // from behind what it looks at.
        const glm::vec3 up = cam.object().transform().up(), right = cam.object().transform().right();
        lit.set("uSubjectKeyDir", glm::normalize(camFwd - 0.7f * up + 0.45f * right));
        lit.set("uSubjectKeyColor", linear(rs.subjectKeyColor));
        lit.set("uSubjectRimDir", glm::normalize(-camFwd - 0.45f * up));
        lit.set("uSubjectRimColor", linear(rs.subjectRimColor));
        lit.set("uFogColor", linear(rs.fogColor));
        lit.set("uFogParams", glm::vec3(rs.fogDensity, rs.fogStart, rs.fogEnd));
        lit.set("uShadowTexel", 1.0f / float(std::max(shadowSize_, 1)));
        lit.set("uShadowMap", kShadowUnit);
    };
    // A batch's program: the frame's form (quality, shadows, fog) with the batch's material form.
    int current = -1;
    auto useFor = [&](const DrawKey& key) {
        if (key.program == current) return true;
        shaders::LitForm form;
        form.simple = level == DrawQuality::Low;
        form.pattern = key.program & 7;
        form.unlit = (key.program & 8) != 0;
        form.subject = (key.program & 16) != 0;
        form.shadows = shadowOn;
        form.fogMode = fogMode;
        form.directional = lights.directional;
        form.points = lights.points;
        std::string error;
        GlProgram* p = litProgram(form, error);
        if (!p) return false;
        prepare(*p);
        current = key.program;
        return true;
    };
    // The shadow map has a unit of its own: a depth texture left on unit 0 would meet the
    // interface's colour samplers there, which WebGL refuses to draw with.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glActiveTexture(GL_TEXTURE0);

    const bool viewMirrored = glm::determinant(glm::mat3(view)) < 0.0f;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    // The figures' tiles that are due, each figure cropped to its tile, with this camera's
    // programs and lights, so a tile holds exactly the pixels the figure would have in the frame.
    if (cards) {
        std::vector<const Item*> tiles;
        std::vector<DrawRef> tileRefs;
        for (const Item& it : items_) {
            if (it.figure < 0 || figureUse_[std::size_t(it.figure)] != FigureCards::Use::Redraw) continue;
            const Material& m = *it.material;
            const int program = (static_cast<int>(m.pattern) & 7) | (m.unlit ? 8 : 0) | (m.subject ? 16 : 0);
            tiles.push_back(&it);
            tileRefs.push_back(
                {DrawKey{it.mesh, it.firstIndex, it.indexCount, m.doubleSided, it.mirrored, program},
                 glm::dot(it.bounds.centre - camPos, camFwd)});
        }
        if (!tiles.empty()) {
            orderOpaque(tileRefs, order_);
            uploadInstances(tiles, order_, true, true);
            cards_.beginTiles();
            drawBatches(order_, true, viewMirrored, useFor);
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            glViewport(0, 0, size.x, size.y);
        }
    }

    // What this camera can see, opaque and blended apart.
    const Frustum frustum(proj * view);
    std::vector<const Item*> opaque, blended;
    std::vector<DrawRef> opaqueRefs, blendedRefs;
    for (const Item& it : items_) {
        if (!(it.layerBit & cam.layerMask) || !frustum.sees(it.bounds)) continue;
        if (cards && carded(it)) continue;
        const Material& m = *it.material;
        const bool blend = m.color.a < 0.999f;
        // Opaque surfaces go near to far, so hidden ones fail the depth test before they are shaded;
        // at reduced quality by their far side, so a ground or a mat that spans the whole view goes
        // after what stands on it.
        float depth = glm::dot(glm::vec3(it.model[3]) - camPos, camFwd);
        if (!blend && level != DrawQuality::High)
            depth = glm::dot(it.bounds.centre - camPos, camFwd) + it.bounds.radius;
        const int program = (static_cast<int>(m.pattern) & 7) | (m.unlit ? 8 : 0) | (m.subject ? 16 : 0);
        const DrawRef ref{DrawKey{it.mesh, it.firstIndex, it.indexCount, m.doubleSided, it.mirrored, program},
                          depth};
        if (blend) {
            blended.push_back(&it);
            blendedRefs.push_back(ref);
        } else {
            opaque.push_back(&it);
            opaqueRefs.push_back(ref);
        }
    }
    orderOpaque(opaqueRefs, order_);
    uploadInstances(opaque, order_, true);
    drawBatches(order_, true, viewMirrored, useFor);
    if (cards) {
        if (const long triangles = cards_.drawCards(cardView_)) counts_ += {1, triangles};
        current = -1;
    }
    if (cam.clear == CameraBackdrop::Sky) {
        drawSky(view, proj, engine);
        current = -1;
    }
    if (!blended.empty()) {
        orderBlended(blendedRefs, order_);
        uploadInstances(blended, order_, true);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawBatches(order_, true, viewMirrored, useFor);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glFrontFace(GL_CCW);
}

void SceneRenderer::planCards(Camera& eye, glm::ivec2 size, float aspect) {
    if (figures_.empty()) return;
    cardView_.view = eye.viewMatrix();
    cardView_.proj = eye.projectionMatrix(aspect);
    cardView_.picture = size;
    cardView_.eye = eye.object().transform().position();
    // Only the figures in view are planned: the others are not drawn at all.
    const Frustum frustum(cardView_.proj * cardView_.view);
    figureShown_.clear();
    shownFigures_.clear();
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        const FigureCards::Figure& f = figures_[i];
        if (!frustum.sees(Sphere{0.5f * (f.lo + f.hi), 0.5f * glm::length(f.hi - f.lo)})) continue;
        figureShown_.push_back(i);
        shownFigures_.push_back(std::move(figures_[i]));
    }
    std::vector<FigureCards::Use> use;
    if (!cards_.plan(shownFigures_, cardView_, use, figureCrop_)) return;
    cardsOn_ = true;
    std::vector<glm::vec4> crop(figures_.size(), glm::vec4(1.0f, 0.0f, 1.0f, 0.0f));
    for (std::size_t k = 0; k < figureShown_.size(); ++k) {
        figureUse_[figureShown_[k]] = use[k];
        crop[figureShown_[k]] = figureCrop_[k];
    }
    for (Item& it : items_)
        if (it.figure >= 0) it.crop = crop[std::size_t(it.figure)];
}

void SceneRenderer::render(Engine& engine, glm::ivec2 size, DrawQuality level) {
    counts_ = {};
    Camera* eyeCam = Camera::main(engine);
    const float aspect = size.y > 0 ? float(size.x) / float(size.y) : 1.0f;
    const float fov = eyeCam ? eyeCam->fieldOfViewAt(aspect) : 60.0f;  // as the projection opens it
    const float pixelsPerUnitAtOne =
        0.5f * float(size.y) / std::tan(glm::radians(std::clamp(fov, 1.0f, 179.0f)) * 0.5f);
    collect(engine, eyeCam ? eyeCam->object().transform().position() : glm::vec3(0.0f), level,
            pixelsPerUnitAtOne);
    // Draw into whatever the caller bound (the window or an offscreen picture), after the shadow pass.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    Lights lights;
    std::vector<Light*> found;
    engine.collect(found);
    for (const Light* l : found) {
        if (l->object().destroyed() || l->intensity <= 0.0f) continue;
        const glm::vec3 c = linear(l->color) * l->intensity;
        if (l->type == LightType::Directional && lights.directional < 4) {
            const int i = lights.directional++;
            lights.dirDirection[i] = glm::normalize(l->object().transform().forward());
            lights.dirColor[i] = c;
            if (l->castsShadows && lights.shadowCaster < 0) lights.shadowCaster = i;
        } else if (l->type == LightType::Point && lights.points < 8) {
            const int i = lights.points++;
            lights.pointPosition[i] = l->object().transform().position();
            lights.pointColor[i] = c;
            lights.pointRange[i] = std::max(l->range, 1e-3f);
        }
    }

    std::vector<Camera*> cams;
    engine.collect(cams);
    std::erase_if(cams, [](const Camera* c) { return c->object().destroyed(); });
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // The crowd's cards, for the eye's camera at low quality; their picture goes at other levels.
    cardsOn_ = false;
    figureUse_.assign(figures_.size(), FigureCards::Use::Full);
    if (level == DrawQuality::Low && eyeCam && !eyeCam->object().destroyed())
        planCards(*eyeCam, size, aspect);
    else
        cards_.release();

    glViewport(0, 0, size.x, size.y);
    // A first camera that clears the picture itself spares a clear of the whole picture.
    const bool firstClears = !cams.empty() && (cams.front()->clear == CameraBackdrop::Sky ||
                                               cams.front()->clear == CameraBackdrop::PlainColor);
    if (!firstClears) {
        glClearColor(0.08f, 0.09f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (cams.empty()) return;

    glm::mat4 lightViewProj(1.0f);
    bool shadowOn = lights.shadowCaster >= 0 && ensureShadowMap(shadowMapSize(level));
    if (shadowOn) {
        const glm::vec3 dir = lights.dirDirection[lights.shadowCaster];
        ShadowView shadow;
        bool fitted = false;
        std::vector<Sphere> focus;
        for (const Item& it : items_)
            if (it.shadowFocus) focus.push_back(it.bounds);
        // Reduced quality: the map covers the marked things (the fighters, the mat) alone.
        if (level != DrawQuality::High) fitted = shadowAroundBounds(dir, focus, shadowSize_, shadow);
        if (!fitted) {
            // The shadow covers the ground around where the first camera looks.
            Camera* focusCam = eyeCam ? eyeCam : cams.front();
            const Transform& t = focusCam->object().transform();
            shadow = shadowAroundView(dir, t.position(), t.forward(), shadowSize_);
        }
        lightViewProj = shadow.viewProj();
        renderShadow(lightViewProj, level, dir, focus);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        glViewport(0, 0, size.x, size.y);
    }

    for (Camera* cam : cams) {
        const glm::mat4 view = cam->viewMatrix();
        const glm::mat4 proj = cam->projectionMatrix(aspect);
        if (cam->clear == CameraBackdrop::OverEarlier || cam->clear == CameraBackdrop::Nothing) {
            // A camera that only draws over the others and sees nothing need not touch the picture.
            const Frustum frustum(proj * view);
            const bool seesAny = std::any_of(items_.begin(), items_.end(), [&](const Item& it) {
                return (it.layerBit & cam->layerMask) && frustum.sees(it.bounds);
            });
            if (!seesAny) continue;
        }
        switch (cam->clear) {
            case CameraBackdrop::Sky:
            case CameraBackdrop::PlainColor: {
                const glm::vec4 bg = cam->backgroundColor;
                glClearColor(bg.r, bg.g, bg.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            }
            case CameraBackdrop::OverEarlier:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraBackdrop::Nothing:
                break;
        }
        drawItems(*cam, view, proj, lights, lightViewProj, shadowOn, level, engine, cardsOn_ && cam == eyeCam,
                  GLuint(target), size);
    }
    glBindVertexArray(0);

    // Meshes whose owners are gone (a scene ago) leave the GPU.
    for (auto it = custom_.begin(); it != custom_.end();) {
        if (it->second.source.expired()) {
            release(it->second);
            it = custom_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kd::app
