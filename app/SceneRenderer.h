#pragma once
// Draws the scene's objects for every enabled camera: sky, lit shapes with a shadow from the key
// light, fog, transparent surfaces last. Reads the engine's render model; writes nothing back.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include "app/GlApi.h"

#include "app/GlProgram.h"
#include "app/ShapeMeshes.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawer.h"

namespace kd {
class Engine;
class Camera;
}  // namespace kd

namespace kd::app {

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init(std::string& error);
    // Draws into the bound framebuffer of `size` pixels.
    void render(Engine& engine, glm::ivec2 size);

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        std::vector<Mesh::SubMesh> submeshes;
        std::uint64_t version = 0;
        std::weak_ptr<Mesh> source;
    };
    // One draw: a shape or a submesh with its material, placed in the world.
    struct Item {
        const GpuMesh* mesh = nullptr;
        GLint firstIndex = 0;
        GLsizei indexCount = 0;
        glm::mat4 model{1.0f};  // object world * the shape's placement (without the shape's scale)
        glm::vec3 shapeScale{1.0f};
        glm::vec2 capsule{0.0f};  // radius, half length of the straight part (capsules only)
        const Material* material = nullptr;
        std::uint32_t layerBit = 1;
        bool castsShadow = true;
        bool mirrored = false;  // negative scale: the winding is flipped
        float viewDepth = 0.0f;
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
    const GpuMesh* meshFor(const MeshDrawer& r, bool coarse);
    void collect(Engine& engine, const glm::vec3& eye);
    void renderShadow(const Lights& lights, const glm::mat4& lightViewProj);
    void drawItems(Camera& cam, const glm::mat4& view, const glm::mat4& proj, const Lights& lights,
                   const glm::mat4& lightViewProj, bool shadowOn, Engine& engine);
    void drawSky(const glm::mat4& view, const glm::mat4& proj, Engine& engine);

    GlProgram lit_, depth_, sky_;
    // box, sphere, capsule, cylinder, plane, disc; then coarse sphere, capsule and cylinder for far ones
    GpuMesh shapes_[9];
    std::map<const Mesh*, GpuMesh> custom_;
    GLuint emptyVao_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 1536;
    std::vector<Item> items_;
};

}  // namespace kd::app
