#include "content/arena/Arena.h"

#include <cmath>
#include <string>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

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

struct Palette {
    int skin, gi, trim, belt, hair;
};

// A placeholder fighter: a chunky toy-like figure about 5 units tall, standing on the origin and
// facing its +z, fists up in guard.
SceneObject& figure(Engine& e, const std::string& name, glm::vec3 pos, float yaw, const Palette& p,
                    bool mirrored) {
    SceneObject& root = node(e, nullptr, name, pos);
    root.transform().setLocalEulerAngles({0, yaw, 0});
    if (mirrored) root.transform().setLocalScale({-1, 1, 1});
    auto skin = mat(p.skin), gi = mat(p.gi), trim = mat(p.trim), belt = mat(p.belt), hair = mat(p.hair);
    auto dark = mat(0x1B1B24);
    auto white = mat(0xFFFFFF);

    // Legs in a fighting stance: front foot ahead, back foot behind.
    for (int side = -1; side <= 1; side += 2) {
        const float z = side < 0 ? 0.55f : -0.45f;
        const glm::vec3 hip(0.45f * side, 2.05f, 0.0f), knee(0.55f * side, 1.05f, z * 0.8f + 0.15f),
            ankle(0.55f * side, 0.32f, z);
        limb(e, &root, side < 0 ? "Thigh.L" : "Thigh.R", hip, knee, 0.46f, gi);
        limb(e, &root, side < 0 ? "Shin.L" : "Shin.R", knee, ankle, 0.38f, gi);
        box(e, &root, side < 0 ? "Foot.L" : "Foot.R", {0.55f * side, 0.2f, z + 0.25f}, {0.62f, 0.4f, 1.15f},
            skin);
    }
    // Body: a broad chest over the belt.
    SceneObject& torso = node(e, &root, "Torso", {0, 3.05f, 0});
    auto& chest = shape(torso, MeshShape::Capsule, gi);
    chest.radius = 0.95f;
    chest.height = 2.3f;
    torso.transform().setLocalScale({1.15f, 1.0f, 0.85f});
    box(e, &root, "Lapel", {0, 3.35f, 0.78f}, {0.5f, 1.1f, 0.12f}, trim)
        .transform()
        .setLocalEulerAngles({-12, 0, 0});
    SceneObject& beltObj = cylinder(e, &root, "Belt", {0, 2.3f, 0}, 1.0f, 0.3f, belt);
    beltObj.transform().setLocalScale({1.12f, 1.0f, 0.9f});
    box(e, &root, "Knot", {0.25f, 2.15f, 0.92f}, {0.22f, 0.5f, 0.12f}, belt)
        .transform()
        .setLocalEulerAngles({0, 0, 18});

    // Arms up in guard, big fists.
    for (int side = -1; side <= 1; side += 2) {
        const bool lead = side < 0;
        const glm::vec3 shoulder(1.05f * side, 3.75f, 0.0f);
        const glm::vec3 elbow(1.25f * side, 2.95f, lead ? 0.55f : 0.3f);
        const glm::vec3 fist(0.62f * side, lead ? 3.85f : 3.6f, lead ? 1.25f : 0.95f);
        limb(e, &root, lead ? "UpperArm.L" : "UpperArm.R", shoulder, elbow, 0.34f, gi);
        limb(e, &root, lead ? "Forearm.L" : "Forearm.R", elbow, fist, 0.3f, skin);
        sphere(e, &root, lead ? "Fist.L" : "Fist.R", fist, 0.45f, skin);
        sphere(e, &root, lead ? "Cuff.L" : "Cuff.R", elbow + (fist - elbow) * 0.15f, 0.33f, trim);
    }
    // Head with a simple face, hair and a headband.
    SceneObject& head = sphere(e, &root, "Head", {0, 4.85f, 0.05f}, 0.82f, skin);
    sphere(e, &head, "Hair", {0, 0.22f, -0.12f}, 0.8f, hair).transform().setLocalScale({1.02f, 0.85f, 1.0f});
    SceneObject& band = cylinder(e, &head, "Headband", {0, 0.22f, 0.0f}, 0.84f, 0.2f, trim);
    band.transform().setLocalEulerAngles({-8, 0, 0});
    limb(e, &head, "BandTail", {0, 0.22f, -0.8f}, {0.35f, -0.25f, -1.25f}, 0.08f, trim);
    for (int side = -1; side <= 1; side += 2) {
        SceneObject& eye =
            sphere(e, &head, side < 0 ? "Eye.L" : "Eye.R", {0.28f * side, 0.02f, 0.72f}, 0.13f, white);
        eye.transform().setLocalScale({0.9f, 1.15f, 0.6f});
        sphere(e, &eye, "Pupil", {0, 0, 0.1f}, 0.08f, dark).transform().setLocalScale({1, 1, 0.6f});
        box(e, &head, side < 0 ? "Brow.L" : "Brow.R", {0.28f * side, 0.24f, 0.72f}, {0.3f, 0.07f, 0.08f},
            dark)
            .transform()
            .setLocalEulerAngles({0, 0, -14.0f * side});
    }
    box(e, &head, "Mouth", {0, -0.35f, 0.72f}, {0.28f, 0.06f, 0.08f}, dark);
    sphere(e, &head, "Nose", {0, -0.1f, 0.8f}, 0.1f, skin);
    return root;
}

struct Lcg {
    unsigned state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return float((state >> 8) & 0xFFFFFF) / float(0xFFFFFF);
    }
};

// Stepped stands with a crowd, along one side of the courtyard.
void stands(Engine& e, const std::string& name, glm::vec3 pos, float yaw, int seats, Lcg& rng) {
    SceneObject& root = node(e, nullptr, name, pos);
    root.transform().setLocalEulerAngles({0, yaw, 0});
    const float width = float(seats) * 1.6f;
    auto wood = mat(0x9A6A44, 0.3f), woodDark = mat(0x7A4E33, 0.3f), cushion = mat(0xC8423A, 0.3f);
    const int shirts[] = {0xE85D4A, 0x3D7DD8, 0xF2C14E, 0x4BB36B, 0x8E5BD6,
                          0xF08CAE, 0x2FB5B0, 0xFFFFFF, 0x33343D};
    const int skins[] = {0xF2C7A5, 0xD9A07A, 0xA8704A, 0x7A4B32, 0xF5D5BC};
    for (int row = 0; row < 3; ++row) {
        const float y = 0.5f + float(row) * 0.9f, z = float(row) * 1.6f;
        box(e, &root, "Step", {0, y * 0.5f - 0.2f, z}, {width, y + 0.4f, 1.6f}, row % 2 ? wood : woodDark);
        box(e, &root, "Cushion", {0, y + 0.05f, z - 0.3f}, {width - 0.2f, 0.12f, 0.7f}, cushion);
        for (int s = 0; s < seats; ++s) {
            if (rng.next() < 0.12f) continue;  // an empty seat here and there
            const float x = -width * 0.5f + 0.8f + float(s) * 1.6f + (rng.next() - 0.5f) * 0.3f;
            SceneObject& fan = node(e, &root, "Spectator", {x, y + 0.1f, z - 0.25f});
            const float size = 0.85f + rng.next() * 0.3f;
            fan.transform().setLocalScale(glm::vec3(size));
            auto shirt = mat(shirts[int(rng.next() * 8.99f)]);
            auto skin = mat(skins[int(rng.next() * 4.99f)]);
            auto& body = shape(node(e, &fan, "Body", {0, 0.75f, 0}), MeshShape::Capsule, shirt);
            body.radius = 0.42f;
            body.height = 1.3f;
            sphere(e, &fan, "Head", {0, 1.75f, 0}, 0.38f, skin);
            if (rng.next() < 0.5f) {
                // An arm raised in a cheer.
                const float side = rng.next() < 0.5f ? -1.0f : 1.0f;
                limb(e, &fan, "Arm", {0.35f * side, 1.2f, 0}, {0.6f * side, 2.05f, 0.1f}, 0.13f, shirt);
                sphere(e, &fan, "Hand", {0.62f * side, 2.12f, 0.1f}, 0.16f, skin);
            }
        }
    }
}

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

// ---------------------------------------------------------------- interface

SceneObject& uiNode(Engine& e, SceneObject& parent, const std::string& name, glm::vec2 anchor,
                    glm::vec2 offset, glm::vec2 size) {
    SceneObject& o = e.createObject(name, &parent);
    o.setLayer(kUiLayer);
    uiRect(o).place(anchor, offset, size);
    return o;
}

Image& panel(SceneObject& o, glm::vec4 color, float radius, float outline = 0.0f,
             glm::vec4 outlineColor = rgb(0x1E1B2E)) {
    auto& img = o.addComponent<Image>();
    img.color = color;
    img.cornerRadius = radius;
    img.outlineWidth = outline;
    img.outlineColor = outlineColor;
    return img;
}

Text& label(SceneObject& o, const std::string& s, float size, TextAlign align = TextAlign::MiddleCenter,
            glm::vec4 color = rgb(0xFFFFFF)) {
    auto& t = o.addComponent<Text>(s, size);
    t.alignment = align;
    t.color = color;
    t.bold = true;
    t.raycastTarget = false;
    return t;
}

void healthBar(Engine& e, SceneObject& canvas, const std::string& side, bool left, const std::string& name,
               int health, float fraction) {
    const glm::vec2 anchor(left ? 0.0f : 1.0f, 1.0f);
    SceneObject& root =
        uiNode(e, canvas, side + "Healthbar", anchor, {left ? 28.0f : -28.0f, -26.0f}, {470, 96});
    SceneObject& nameTag =
        uiNode(e, root, side + "Name", {left ? 0.0f : 1.0f, 1.0f}, {left ? 6.0f : -6.0f, 0}, {260, 36});
    auto& nt = label(nameTag, name, 30, left ? TextAlign::MiddleLeft : TextAlign::MiddleRight);
    nt.outlineWidth = 3;
    nt.outlineColor = rgb(0x1E1B2E);

    SceneObject& frame = uiNode(e, root, side + "Frame", {0.5f, 0.0f}, {0, 4}, {470, 52});
    auto& fr = panel(frame, rgb(0x2A2540), 18, 5);
    fr.shadowColor = rgb(0x000000, 0.35f);
    fr.shadowOffset = {0, -5};
    fr.shadowSoftness = 5;
    SceneObject& fill = e.createObject(side + "Fill", &frame);
    fill.setLayer(kUiLayer);
    uiRect(fill).stretch(7, 7, 7, 7);
    auto& fi = panel(fill, fraction > 0.5f ? rgb(0x5BD15A) : rgb(0xF2C14E), 12);
    fi.fillMethod = FillMethod::Horizontal;
    fi.fillOrigin = left ? 0 : 1;
    fi.fillAmount = fraction;
    fi.gloss = 0.6f;
    SceneObject& number = e.createObject(side + "Healthtext", &frame);
    number.setLayer(kUiLayer);
    uiRect(number).stretch(18, 2, 18, 0);
    auto& num =
        label(number, std::to_string(health), 34, left ? TextAlign::MiddleLeft : TextAlign::MiddleRight);
    num.outlineWidth = 3;
    num.outlineColor = rgb(0x1E1B2E);
}

void hud(Engine& e) {
    SceneObject& canvas = node(e, nullptr, "HUDCanvas", {0, 0, 0}, kUiLayer);
    canvas.addComponent<Canvas>().sortOrder = 1;
    canvas.addComponent<CanvasScaler>();
    canvas.addComponent<GraphicRaycaster>();

    healthBar(e, canvas, "Player", true, "YOU", 100, 1.0f);
    healthBar(e, canvas, "AIplayer", false, "RIVAL", 72, 0.72f);

    SceneObject& level = uiNode(e, canvas, "Levelpill", {0.5f, 1.0f}, {0, -30}, {220, 64});
    auto& lp = panel(level, rgb(0xFFB627), 32, 5);
    lp.gloss = 0.5f;
    lp.shadowColor = rgb(0x000000, 0.3f);
    lp.shadowOffset = {0, -5};
    SceneObject& levelText = e.createObject("Leveltext", &level);
    levelText.setLayer(kUiLayer);
    uiRect(levelText).stretch(12, 4, 12, 0);
    auto& lt = label(levelText, "LEVEL 1", 36, TextAlign::MiddleCenter, rgb(0x2A2540));

    SceneObject& coins = uiNode(e, canvas, "Coinpill", {0.5f, 1.0f}, {0, -104}, {150, 44});
    auto& cp = panel(coins, rgb(0x2A2540, 0.85f), 22, 4, rgb(0xFFFFFF, 0.9f));
    (void)cp;
    SceneObject& coinIcon = uiNode(e, coins, "Coinicon", {0.0f, 0.5f}, {8, 0}, {32, 32});
    auto& ci = coinIcon.addComponent<Image>();
    ci.picture = "circle";
    ci.color = rgb(0xFFC83D);
    ci.outlineWidth = 3;
    ci.outlineColor = rgb(0xC7861C);
    ci.raycastTarget = false;
    SceneObject& coinText = uiNode(e, coins, "Cointext", {1.0f, 0.5f}, {-14, 1}, {90, 36});
    label(coinText, "250", 30, TextAlign::MiddleRight);

    SceneObject& hint = uiNode(e, canvas, "Taphint", {0.5f, 0.0f}, {0, 40}, {520, 60});
    auto& ht = label(hint, "TAP TO KICK!", 44);
    ht.outlineWidth = 4;
    ht.outlineColor = rgb(0x1E1B2E);
    ht.shadowColor = rgb(0x000000, 0.35f);
    ht.shadowOffset = {0, -4};

    // The settings button, top right under the opponent's bar.
    SceneObject& settings = uiNode(e, canvas, "Settingsbutton", {1.0f, 1.0f}, {-28, -132}, {64, 64});
    auto& sb = panel(settings, rgb(0x4C8DF6), 20, 4);
    sb.gloss = 0.5f;
    sb.shadowColor = rgb(0x000000, 0.3f);
    sb.shadowOffset = {0, -4};
    settings.addComponent<Button>();
    SceneObject& gear = uiNode(e, settings, "Icon", {0.5f, 0.5f}, {0, 0}, {36, 36});
    auto& gi = gear.addComponent<Image>();
    gi.picture = "ring";
    gi.color = rgb(0xFFFFFF);
    gi.raycastTarget = false;
    (void)lt;

    e.createObject("EventSystem").addComponent<EventSystem>();
}

}  // namespace

SceneObject& buildCameraRig(Engine& e) {
    SceneObject& pivot = node(e, nullptr, "Camerapoint", {0.4f, 2.5f, 0});
    SceneObject& arm = node(e, &pivot, "Maincameraobj", {0, 0, 0});
    // Behind the player's left shoulder, looking across at the opponent.
    arm.transform().setLocalEulerAngles({11, 20, 0});
    SceneObject& dolly = node(e, &arm, "Camera", {0, 0, -10.0f});
    auto& cam = dolly.addComponent<Camera>();
    cam.fieldOfView = 60;
    cam.nearClip = 0.3f;
    cam.farClip = 600;
    cam.taggedMain = true;
    cam.clear = CameraClear::Sky;
    cam.backgroundColor = rgb(0x9CC8F0);
    return pivot;
}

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
    // Corner posts with ropes around the ring.
    auto post = mat(0xF6C744), rope = mat(0xF5F1E6);
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 0.785398f + 0.3927f;
        const glm::vec3 p(std::sin(a) * 10.6f, 0, std::cos(a) * 10.6f);
        cylinder(e, nullptr, "Post", p + glm::vec3(0, 0.7f, 0), 0.22f, 1.4f, post);
        sphere(e, nullptr, "Postcap", p + glm::vec3(0, 1.45f, 0), 0.28f, mat(0xD8453A));
    }
    (void)rope;

    Lcg rng{7u};
    stands(e, "StandsFar", {0, -0.45f, 19}, 0, 16, rng);
    stands(e, "StandsLeft", {-19, -0.45f, 3}, -90, 12, rng);
    stands(e, "StandsRight", {19, -0.45f, 3}, 90, 12, rng);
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

    // Two stand-in fighters, facing each other across the fighting distance.
    figure(e, "Playerstandin", {-2.5f, 0, 0}, 90, Palette{0xF2C7A5, 0xF7F7F2, 0x2F6FB3, 0x222026, 0x2B2024},
           false);
    figure(e, "Opponentstandin", {2.5f, 0, 0}, -90, Palette{0xC98E66, 0xD8453A, 0xF6C744, 0x2B2024, 0x141216},
           true);

    buildCameraRig(e);
    hud(e);
}

void registerArenas(Engine& engine) {
    engine.scenes().add("Theme1", [](Engine& e) { buildArena(e, 1); });
}

}  // namespace kd::content
