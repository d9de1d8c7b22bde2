#pragma once
// Draws the scene's objects for every enabled camera: lit shapes with a shadow from the key light,
// fog, the sky where nothing covers it, transparent surfaces last. Reads the engine's render model;
// writes nothing back.
//
// Shapes that share a mesh are drawn as one instanced draw (placement and material per instance),
// what a camera cannot see is left out, and the drawing quality decides the rest: the shadow map's
// size and what it covers, how coarse the crowd is, and the lit program's form.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include "app/GlApi.h"

#include "app/DrawBatches.h"
#include "app/FigureCards.h"
#include "app/FrameReport.h"
#include "app/Frustum.h"
#include "app/GlProgram.h"
#include "app/SceneShaders.h"
#include "app/ShapeMeshes.h"
#include "engine/core/WorldPlacements.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/RenderQuality.h"

namespace kd {
class Engine;
class Camera;
class SceneObject;
}  // namespace kd

namespace kd::app {

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the programs the level needs (the others are compiled when first needed), through
    // the cache when there is one (it must outlive the renderer).
    bool init(DrawQuality level, std::string& error, ProgramCache* cache = nullptr);
    // Draws into the bound framebuffer of `size` pixels.
    void render(Engine& engine, glm::ivec2 size, DrawQuality level);
    // What the last render() drew.
    const DrawCounts& counts() const { return counts_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        std::vector<Mesh::SubMesh> submeshes;
        Sphere bounds;  // in the mesh's own space
        std::uint64_t version = 0;
        std::weak_ptr<Mesh> source;
    };
    // One surface: a shape or a submesh with its material, placed in the world.
    struct Item {
        const GpuMesh* mesh = nullptr;
        const GpuMesh* casterMesh = nullptr;  // what the shadow pass draws (the same, or coarser)
        GLint firstIndex = 0;
        GLsizei indexCount = 0;
        glm::mat4 model{1.0f};  // object world * the shape's placement (without the shape's scale)
        glm::vec3 shapeScale{1.0f};
        glm::vec2 capsule{0.0f};  // radius, half length of the straight part (capsules only)
        const Material* material = nullptr;
        Sphere bounds;  // world space
        std::uint32_t layerBit = 1;
        bool castsShadow = true;
        bool mirrored = false;  // negative scale: the winding is flipped
        bool background = false;
        bool shadowFocus = false;
        bool opaqueCaster = false;
        int figure = -1;                         // into figures_: a part of a figure drawn as a card
        glm::vec4 crop{1.0f, 0.0f, 1.0f, 0.0f};  // where in clip space it is drawn (FigureCards)
    };
    struct Lights {
        int directional = 0;
        glm::vec3 dirDirection[4];
        glm::vec3 dirColor[4];
        int shadowCaster = -1;  // index into the directional lights
        int points = 0;
        glm::vec3 pointPosition[8];
        glm::vec3 pointColor[8];
        float pointRange[8];
    };

    GpuMesh upload(const Geometry& g);
    void release(GpuMesh& m);
    const GpuMesh* meshFor(const MeshDrawer& r, int detail);
    void collect(Engine& engine, const glm::vec3& eye, DrawQuality level, float pixelsPerUnitAtOne);
    // At low quality, which figures the eye's camera sees as cards and which tiles it redraws.
    void planCards(Camera& eye, glm::ivec2 size, float aspect);
    // Whether the eye's camera draws this item only through its figure's card.
    bool carded(const Item& it) const {
        return it.figure >= 0 && figureUse_[std::size_t(it.figure)] != FigureCards::Use::Full;
    }
    bool ensureShadowMap(int size);
    GlProgram* litProgram(const shaders::LitForm& form, std::string& error);
    // Writes the instances of `order` into the instance buffer (placement only, or with material).
    // `cropped`: each with its crop (a figure's tile), else as the frame has it.
    void uploadInstances(const std::vector<const Item*>& items, const DrawOrder& order, bool withMaterial,
                         bool cropped = false);
    // Draws the uploaded instances batch by batch; `faces`: with each batch's face culling.
    // `program` (when given) picks and prepares each batch's program; false skips the batch.
    void drawBatches(const DrawOrder& order, bool faces, bool viewMirrored,
                     const std::function<bool(const DrawKey&)>& program = {});
    void renderShadow(const glm::mat4& lightViewProj, DrawQuality level, const glm::vec3& lightDir,
                      const std::vector<Sphere>& focus);
    void drawSky(const glm::mat4& view, const glm::mat4& proj, Engine& engine);
    // `cards`: this camera shows the figures' cards (the eye's, at low quality); `target` and
    // `size` are the frame's, bound again after the tiles are drawn.
    void drawItems(Camera& cam, const glm::mat4& view, const glm::mat4& proj, const Lights& lights,
                   const glm::mat4& lightViewProj, bool shadowOn, DrawQuality level, Engine& engine,
                   bool cards, GLuint target, glm::ivec2 size);

    ProgramCache* cache_ = nullptr;
    std::map<int, std::unique_ptr<GlProgram>> lit_;  // by LitForm::key()
    GlProgram depth_, sky_;
    // box, sphere, capsule, cylinder, plane, disc; coarse sphere, capsule and cylinder for far ones;
    // coarsest sphere, capsule and cylinder for the crowd at low quality
    GpuMesh shapes_[12];
    std::map<const Mesh*, GpuMesh> custom_;
    GLuint emptyVao_ = 0;
    GLuint instanceVbo_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    bool shadowBroken_ = false;  // the driver refused the shadow framebuffer: go on without shadows
    std::vector<Item> items_;
    WorldPlacements placements_;  // worked out once a frame
    std::vector<float> instanceData_;
    std::vector<DrawRef> refs_;
    std::vector<const Item*> picked_;
    DrawOrder order_;
    DrawCounts counts_;
    // The crowd at low quality: each figure (the background shapes under one top object) this frame.
    FigureCards cards_;
    std::vector<FigureCards::Figure> figures_;
    std::vector<FigureCards::Use> figureUse_;
    std::vector<glm::vec4> figureCrop_;
    std::vector<std::size_t> figureShown_;  // the figures the eye's camera sees, into figures_
    std::vector<FigureCards::Figure> shownFigures_;
    FigureCards::View cardView_;
    bool cardsOn_ = false;
};

}  // namespace kd::app
