#pragma once
// What the five arenas are built from: shape helpers, the parts a look can restyle (named
// renderers) or switch on (named decoration groups), and the pieces every arena shares: the
// scene's base look, the three lights, the floor with the ring and mat, and the audience stands.
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawer.h"

namespace kd {
class Engine;
class Light;
class SceneObject;
}  // namespace kd

namespace kd::content {

inline constexpr int kArenaLayer = 8;  // scene set-up
// What a knocked-out fighter lies on: the floor and the ring. Not the scene set-up layer, whose
// collisions with itself and with the fighters' parts a knock-out switches off.
inline constexpr int kArenaFloorLayer = 0;
inline constexpr float kRingRadius = 11.0f;  // the raised ring, its top at y = 0
inline constexpr float kArenaFloorY = -0.45f;

glm::vec4 rgb(int hex, float a = 1.0f);
MaterialPtr mat(int hex, float rim = 1.0f);
MaterialPtr glowing(int hex, glm::vec3 emissive);

// The parts of one arena that its looks can change.
struct ArenaParts {
    std::vector<std::pair<std::string, MeshDrawer*>> renderers;  // part name → each of its renderers
    std::vector<std::pair<std::string, SceneObject*>> groups;    // decoration switched on by a look
    Light* key = nullptr;                                        // the main directional light
    glm::vec3 keyEuler{45.0f, 60.0f, 0.0f};

    // Every renderer in the object's subtree becomes part `name`.
    void part(const std::string& name, SceneObject& root);
    void part(const std::string& name, MeshDrawer& renderer) { renderers.emplace_back(name, &renderer); }
    bool hasPart(const std::string& name) const;
    std::vector<SceneObject*> group(const std::string& name) const;
};

// Builds into the scene being built. Objects are on the scene set-up layer.
class ArenaKit {
public:
    ArenaKit(Engine& engine, ArenaParts& parts) : e_(engine), parts_(parts) {}

    Engine& engine() { return e_; }
    ArenaParts& parts() { return parts_; }

    SceneObject& node(SceneObject* parent, const std::string& name, glm::vec3 pos);
    MeshDrawer& shape(SceneObject& o, MeshShape s, const MaterialPtr& m);
    SceneObject& box(SceneObject* parent, const std::string& name, glm::vec3 pos, glm::vec3 size,
                     const MaterialPtr& m);
    SceneObject& sphere(SceneObject* parent, const std::string& name, glm::vec3 pos, float r,
                        const MaterialPtr& m);
    SceneObject& cylinder(SceneObject* parent, const std::string& name, glm::vec3 pos, float r, float h,
                          const MaterialPtr& m);
    SceneObject& disc(SceneObject* parent, const std::string& name, glm::vec3 pos, float r,
                      const MaterialPtr& m);
    // A capsule from a to b.
    SceneObject& limb(SceneObject* parent, const std::string& name, glm::vec3 a, glm::vec3 b, float r,
                      const MaterialPtr& m);
    // A cone (a pointed cylinder): pines, mountains, spires.
    SceneObject& cone(SceneObject* parent, const std::string& name, glm::vec3 base, float r, float h,
                      const MaterialPtr& m, int sides = 12);
    SceneObject& custom(SceneObject* parent, const std::string& name, glm::vec3 pos, const MeshPtr& mesh,
                        const MaterialPtr& m);
    SceneObject& pointLight(SceneObject* parent, glm::vec3 pos, glm::vec3 colour, float intensity,
                            float range);

    // A decoration group, off until a look switches it on. Several objects may share a name: a look
    // that names it switches on all of them.
    SceneObject& group(const std::string& name, SceneObject* parent = nullptr);

    // The key light with the shadow (the looks set its intensity; each look brings its own fill
    // and back light, see Arena.cpp).
    void lights(glm::vec3 keyEuler, glm::vec3 keyColour);
    // The floor around the ring ("Ground"), the raised ring ("Ring", "Ringedge") and the mat ("Mat",
    // "Matline", "Matcentre", "Emblem", "Emblemdot", "Emblemcore"); the floor and the ring are solid
    // ("Floorbody", "Ringbody", on the floor layer) where their pictures' tops are.
    void floorAndRing(const MaterialPtr& ground, const MaterialPtr& ring, const MaterialPtr& ringEdge,
                      const MaterialPtr& mat, const MaterialPtr& matLine, const MaterialPtr& matCentre,
                      const MaterialPtr& emblem, float groundSize = 420.0f);
    // The audience stands ("Standsteps", "Standedges").
    void stands(const MaterialPtr& step, const MaterialPtr& edge);

private:
    Engine& e_;
    ArenaParts& parts_;
};

// A hipped roof: a box whose top is pulled in.
MeshPtr roofMesh(float w, float d, float h, float overhang);
// A cone along +y with its base at the origin.
MeshPtr coneMesh(float r, float h, int sides);
// A round drum centred on the origin, `h` tall along y: its side (shaded round) and its top; no
// bottom, as it stands on the floor. Cut finer than the shared cylinder, for the ring the camera
// comes close to.
MeshPtr drumMesh(float r, float h, int sides);
// A flat round disc facing +y.
MeshPtr discMesh(float r, int sides);

// A tiny deterministic generator for placing decoration (never the game's random generator, whose
// sequence the game owns).
struct Scatter {
    unsigned state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return float((state >> 8) & 0xFFFFFF) / float(0xFFFFFF);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

}  // namespace kd::content

namespace kd::content {

// Shared pieces of decoration.
struct ArenaSky {
    // A moon and a sky full of stars, far out (unlit, so they read at night).
    static void moonAndStars(ArenaKit& k, SceneObject& group, Scatter& rng, glm::vec3 moonAt, int stars);
    // A low warm light from the west for the evening looks.
    static void eveningLight(ArenaKit& k, SceneObject& group, glm::vec3 colour, float intensity);
};

}  // namespace kd::content
