#include "content/arena/Arena.h"

#include <cmath>
#include <string>

#include <glm/gtx/quaternion.hpp>

#include "content/crowd/Spectators.h"
#include "content/match/MatchSetup.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace kd::content {

namespace {

constexpr int kSceneLayer = 8;
constexpr int kUiLayer = 5;

glm::vec4 rgb(int hex, float a = 1.0f) {
    return {float((hex >> 16) & 0xFF) / 255.0f, float((hex >> 8) & 0xFF) / 255.0f, float(hex & 0xFF) / 255.0f,
            a};
}

MaterialPtr mat(int hex, float rim = 1.0f) {
    auto m = makeMaterial(rgb(hex));
    m->rim = rim;
    return m;
}

SceneObject& node(Engine& e, SceneObject* parent, const std::string& name, glm::vec3 pos,
                  int layer = kSceneLayer) {
    SceneObject& o = e.createObject(name, parent);
    o.setLayer(layer);
    o.transform().setLocalPosition(pos);
    return o;
}

MeshRenderer& shape(SceneObject& o, MeshShape s, const MaterialPtr& m) {
    return o.addComponent<MeshRenderer>(s, m);
}

SceneObject& box(Engine& e, SceneObject* parent, const std::string& name, glm::vec3 pos, glm::vec3 size,
                 const MaterialPtr& m) {
    SceneObject& o = node(e, parent, name, pos);
    shape(o, MeshShape::Box, m).size = size;
    return o;
}

SceneObject& sphere(Engine& e, SceneObject* parent, const std::string& name, glm::vec3 pos, float r,
                    const MaterialPtr& m) {
    SceneObject& o = node(e, parent, name, pos);
    shape(o, MeshShape::Sphere, m).radius = r;
    return o;
}

SceneObject& cylinder(Engine& e, SceneObject* parent, const std::string& name, glm::vec3 pos, float r,
                      float h, const MaterialPtr& m) {
    SceneObject& o = node(e, parent, name, pos);
    auto& s = shape(o, MeshShape::Cylinder, m);
    s.radius = r;
    s.height = h;
    return o;
}

SceneObject& disc(Engine& e, SceneObject* parent, const std::string& name, glm::vec3 pos, float r,
                  const MaterialPtr& m) {
    SceneObject& o = node(e, parent, name, pos);
    auto& s = shape(o, MeshShape::Disc, m);
    s.radius = r;
    s.castsShadow = false;
    return o;
}

// A capsule from a to b (the figure's limbs).
SceneObject& limb(Engine& e, SceneObject* parent, const std::string& name, glm::vec3 a, glm::vec3 b, float r,
                  const MaterialPtr& m) {
    SceneObject& o = node(e, parent, name, (a + b) * 0.5f);
    o.transform().setLocalRotation(glm::rotation(glm::vec3(0, 1, 0), glm::normalize(b - a)));
    auto& s = shape(o, MeshShape::Capsule, m);
    s.radius = r;
    s.height = glm::length(b - a) + 2.0f * r;
    return o;
}

// A hipped roof: a box whose top is pulled in, with flat faces.
MeshPtr roofMesh(float w, float d, float h, float overhang) {
    auto mesh = std::make_shared<Mesh>();
    const float x0 = w * 0.5f + overhang, z0 = d * 0.5f + overhang, x1 = w * 0.2f, z1 = 0.02f;
    mesh->positions = {{-x0, 0, -z0}, {x0, 0, -z0}, {x0, 0, z0}, {-x0, 0, z0},
                       {-x1, h, -z1}, {x1, h, -z1}, {x1, h, z1}, {-x1, h, z1}};
    // Sides wound to face outwards, and the underside.
    mesh->indices = {0, 4, 5, 0, 5, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7,
                     2, 7, 3, 3, 7, 4, 3, 4, 0, 0, 1, 2, 0, 2, 3};
    return mesh;
}

struct Lcg {
    unsigned state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return float((state >> 8) & 0xFFFFFF) / float(0xFFFFFF);
    }
};

void cherryTree(Engine& e, glm::vec3 pos, float scale, Lcg& rng) {
    SceneObject& root = node(e, nullptr, "CherryTree", pos);
    root.transform().setLocalScale(glm::vec3(scale));
    auto bark = mat(0x6B4331, 0.4f);
    limb(e, &root, "Trunk", {0, 0, 0}, {0.3f, 3.2f, 0.1f}, 0.35f, bark);
    limb(e, &root, "Branch", {0.3f, 2.6f, 0.1f}, {1.4f, 3.8f, 0.3f}, 0.18f, bark);
    limb(e, &root, "Branch", {0.25f, 2.9f, 0.1f}, {-1.1f, 4.0f, -0.2f}, 0.16f, bark);
    const int pinks[] = {0xF7B6C8, 0xF39AB3, 0xFBCFDB, 0xEE8AA6};
    const glm::vec3 puffs[] = {{0.3f, 4.6f, 0},     {1.5f, 4.2f, 0.3f},  {-1.2f, 4.3f, -0.2f},
                               {0.4f, 5.3f, -0.4f}, {-0.4f, 4.9f, 0.8f}, {1.0f, 5.0f, -0.7f}};
    for (const auto& p : puffs) {
        SceneObject& puff =
            sphere(e, &root, "Blossom", p, 1.0f + rng.next() * 0.35f, mat(pinks[int(rng.next() * 3.99f)]));
        puff.transform().setLocalScale({1.0f, 0.8f, 1.0f});
    }
}

void lantern(Engine& e, glm::vec3 pos) {
    SceneObject& root = node(e, nullptr, "Lantern", pos);
    auto stone = mat(0xA7A39B, 0.3f);
    auto glow = mat(0xFFD27A);
    glow->emissive = {0.9f, 0.6f, 0.25f};
    box(e, &root, "Base", {0, 0.3f, 0}, {0.9f, 0.6f, 0.9f}, stone);
    cylinder(e, &root, "Post", {0, 1.3f, 0}, 0.2f, 1.6f, stone);
    box(e, &root, "Light", {0, 2.35f, 0}, {0.7f, 0.6f, 0.7f}, glow);
    SceneObject& cap = node(e, &root, "Cap", {0, 2.65f, 0});
    shape(cap, MeshShape::Custom, stone).mesh = roofMesh(0.7f, 0.7f, 0.45f, 0.25f);
}

void flag(Engine& e, glm::vec3 pos, int color) {
    SceneObject& root = node(e, nullptr, "Flag", pos);
    cylinder(e, &root, "Pole", {0, 3.0f, 0}, 0.08f, 6.0f, mat(0xE8E4DA));
    auto cloth = mat(color);
    cloth->doubleSided = true;
    box(e, &root, "Cloth", {0.9f, 5.2f, 0}, {1.7f, 1.2f, 0.05f}, cloth)
        .transform()
        .setLocalEulerAngles({0, 0, -4});
}

void gate(Engine& e, glm::vec3 pos, float yaw) {
    SceneObject& root = node(e, nullptr, "Gate", pos);
    root.transform().setLocalEulerAngles({0, yaw, 0});
    auto red = mat(0xD0392B), black = mat(0x2A2426);
    for (int side = -1; side <= 1; side += 2) {
        cylinder(e, &root, "Pillar", {3.4f * side, 4.0f, 0}, 0.42f, 8.0f, red);
        cylinder(e, &root, "Foot", {3.4f * side, 0.4f, 0}, 0.55f, 0.8f, black);
    }
    box(e, &root, "Beam", {0, 6.7f, 0}, {8.4f, 0.55f, 0.6f}, red);
    box(e, &root, "Top", {0, 7.9f, 0}, {10.2f, 0.55f, 0.9f}, black);
    box(e, &root, "TopRed", {0, 7.5f, 0}, {9.6f, 0.45f, 0.75f}, red);
    box(e, &root, "Plaque", {0, 7.1f, 0.32f}, {1.0f, 1.0f, 0.15f}, black);
}

void dojo(Engine& e, glm::vec3 pos) {
    SceneObject& root = node(e, nullptr, "Dojo", pos);
    auto wall = mat(0xF3E9D6, 0.3f), beam = mat(0x5E3B2A, 0.3f), roof = mat(0x3B4A5E, 0.5f);
    box(e, &root, "Platform", {0, 0.5f, 0}, {26, 1.0f, 12}, mat(0x8C857A, 0.2f));
    box(e, &root, "Walls", {0, 3.5f, 0}, {22, 5.0f, 9}, wall);
    for (int i = -5; i <= 5; ++i)
        box(e, &root, "Post", {float(i) * 2.15f, 3.5f, 4.55f}, {0.35f, 5.0f, 0.3f}, beam);
    box(e, &root, "Lintel", {0, 5.9f, 4.6f}, {22.4f, 0.5f, 0.4f}, beam);
    box(e, &root, "Door", {0, 3.0f, 4.52f}, {4.0f, 4.0f, 0.1f}, mat(0x6D4432, 0.3f));
    SceneObject& r1 = node(e, &root, "Roof", {0, 6.0f, 0});
    shape(r1, MeshShape::Custom, roof).mesh = roofMesh(22, 9, 4.5f, 2.2f);
    SceneObject& r2 = node(e, &root, "RoofCap", {0, 10.2f, 0});
    shape(r2, MeshShape::Custom, roof).mesh = roofMesh(6, 1.2f, 1.2f, 0.6f);
}

void hills(Engine& e) {
    auto far1 = mat(0x7FA7A0, 0.2f), far2 = mat(0x93B7A8, 0.2f);
    const glm::vec4 h[] = {
        {-70, 0, 120, 45}, {10, 0, 135, 60}, {85, 0, 115, 50}, {-130, 0, 60, 55}, {140, 0, 40, 50}};
    for (int i = 0; i < 5; ++i) {
        SceneObject& o =
            sphere(e, nullptr, "Hill", {h[i].x, -h[i].w * 0.55f, h[i].z}, h[i].w, i % 2 ? far1 : far2);
        o.transform().setLocalScale({1.4f, 1.0f, 1.0f});
        o.getComponent<MeshRenderer>()->castsShadow = false;
    }
}

}  // namespace

void buildArena(Engine& e, int theme) {
    (void)theme;
    // The scene's look: a clear warm afternoon.
    EnvironmentSettings look;
    look.sky = std::make_shared<SkyMaterial>();
    look.sky->top = {0.18f, 0.47f, 0.90f};
    look.sky->horizon = {0.80f, 0.90f, 0.98f};
    look.sky->ground = {0.78f, 0.80f, 0.78f};
    look.sky->exponent = 0.9f;
    look.sky->sunDirection = {-0.55f, 0.45f, 0.7f};
    look.sky->sunColor = {1.0f, 0.93f, 0.75f};
    look.fog = true;
    look.fogColor = {0.80f, 0.88f, 0.95f};
    look.fogMode = FogMode::Linear;
    look.fogStart = 45;
    look.fogEnd = 230;
    look.ambientColor = {0.44f, 0.48f, 0.58f};
    look.rimColor = {1.0f, 0.96f, 0.9f};
    look.rimStrength = 0.5f;
    node(e, nullptr, "Scenelook", {0, 0, 0}).addComponent<SceneEnvironment>(look);

    // One warm key light with the shadow, a cool fill from the other side, a soft back light.
    SceneObject& key = node(e, nullptr, "Directional Light", {0, 20, 0});
    key.transform().setLocalEulerAngles({48, 70, 0});
    auto& kl = key.addComponent<Light>();
    kl.color = {1.0f, 0.93f, 0.80f};
    kl.intensity = 1.35f;
    kl.castsShadows = true;
    SceneObject& fill = node(e, nullptr, "Fill Light", {0, 20, 0});
    fill.transform().setLocalEulerAngles({25, -110, 0});
    auto& fl = fill.addComponent<Light>();
    fl.color = {0.62f, 0.72f, 1.0f};
    fl.intensity = 0.38f;
    SceneObject& back = node(e, nullptr, "Back Light", {0, 20, 0});
    back.transform().setLocalEulerAngles({20, 200, 0});
    auto& bl = back.addComponent<Light>();
    bl.color = {1.0f, 0.9f, 0.85f};
    bl.intensity = 0.25f;

    // Ground: the courtyard's stone tiles, the raised ring, the mat.
    auto tiles = mat(0xCDBE9F, 0.0f);
    tiles->pattern = MaterialPattern::Checker;
    tiles->patternColor = rgb(0xB9A886, 0.7f);
    tiles->patternScale = 3.0f;
    SceneObject& ground = node(e, nullptr, "Ground", {0, -0.45f, 0});
    auto& g = shape(ground, MeshShape::Plane, tiles);
    g.size = {400, 1, 400};
    g.castsShadow = false;

    cylinder(e, nullptr, "Ring", {0, -0.225f, 0}, 11.0f, 0.45f, mat(0x9C8F7E, 0.2f));
    cylinder(e, nullptr, "Ringedge", {0, -0.2f, 0}, 11.3f, 0.3f, mat(0x6E5F50, 0.2f));
    disc(e, nullptr, "Mat", {0, 0.004f, 0}, 10.2f, mat(0xD8453A, 0.0f));
    disc(e, nullptr, "Matline", {0, 0.008f, 0}, 9.1f, mat(0xF5F1E6, 0.0f));
    auto inner = mat(0x3E86D6, 0.0f);
    inner->pattern = MaterialPattern::Rings;
    inner->patternColor = rgb(0x3377C6, 0.7f);
    inner->patternScale = 1.4f;
    disc(e, nullptr, "Matcentre", {0, 0.012f, 0}, 8.9f, inner);
    disc(e, nullptr, "Emblem", {0, 0.016f, 0}, 2.2f, mat(0xF5F1E6, 0.0f));
    disc(e, nullptr, "Emblemdot", {0, 0.02f, 0}, 1.85f, mat(0xF6C744, 0.0f));
    disc(e, nullptr, "Emblemcore", {0, 0.024f, 0}, 1.35f, mat(0xD8453A, 0.0f));

    Lcg rng{7u};
    gate(e, {0, -0.45f, 30}, 0);
    dojo(e, {0, -0.45f, 44});
    cherryTree(e, {-15, -0.45f, 16}, 1.3f, rng);
    cherryTree(e, {15, -0.45f, 16}, 1.2f, rng);
    cherryTree(e, {-24, -0.45f, 24}, 1.5f, rng);
    cherryTree(e, {24, -0.45f, 22}, 1.4f, rng);
    cherryTree(e, {-16, -0.45f, -14}, 1.3f, rng);
    cherryTree(e, {17, -0.45f, -15}, 1.4f, rng);
    lantern(e, {-7.5f, -0.45f, 14});
    lantern(e, {7.5f, -0.45f, 14});
    lantern(e, {-14, -0.45f, -4});
    lantern(e, {14, -0.45f, -4});
    flag(e, {-11, -0.45f, 25}, 0xD8453A);
    flag(e, {11, -0.45f, 25}, 0x2F6FB3);
    hills(e);

    // The audience in its stands, cheering on the fight.
    StandsLayout crowd;
    crowd.floorY = -0.45f;
    crowd.innerRadius = 15.5f;
    buildStands(e, crowd);

    buildMatch(e, MatchPlan{});
}

void registerArenas(Engine& engine) {
    engine.scenes().add("Theme1", [](Engine& e) { buildArena(e, 1); });
}

}  // namespace kd::content
