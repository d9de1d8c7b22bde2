/*
 * Supplies the building blocks of the arenas: materials, primitive shapes, generated meshes,
 * lights, and the floor, ring and stands. The shape helpers create an object through node(), which
 * puts it on the arena layer, then attach a drawer and set its dimensions. Whatever a look may
 * change is also recorded in the kit's ArenaParts: renderers under a part name, decoration groups,
 * and the key light with its angles. An arena's build function fills these records, and the theme
 * controller is set up from them afterwards. The mesh functions stand apart from this and return a
 * new mesh on each call.
 */
#include "content/arena/ArenaKit.h"

#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "content/crowd/Spectators.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/render/Light.h"

namespace kd::content {

// Takes 0xRRGGBB and scales each byte to 0..1, so 0xFF8000 becomes (1, 0.502, 0) with `a` as
// alpha.
glm::vec4 rgb(int hex, float a) {
    return {float((hex >> 16) & 0xFF) / 255.0f, float((hex >> 8) & 0xFF) / 255.0f, float(hex & 0xFF) / 255.0f,
            a};
}

// Each call makes a separate material. Objects share one only when the caller passes the same
// pointer to several shapes, and a later change to it then shows on them all.
MaterialPtr mat(int hex, float rim) {
    auto m = makeMaterial(rgb(hex));
    m->rim = rim;
    return m;
}

MaterialPtr glowing(int hex, glm::vec3 emissive) {
    auto m = makeMaterial(rgb(hex));
    m->emissive = emissive;
    m->rim = 0.2f;
    return m;
}

// Records the drawers under `root` at the time of the call, so call it once the object is
// complete. Repeating a name adds to the part instead of replacing it, which lets one name cover
// many objects.
void ArenaParts::part(const std::string& name, SceneObject& root) {
    std::vector<MeshDrawer*> found;
    root.findAllInChildren(found);
    for (MeshDrawer* r : found) renderers.emplace_back(name, r);
}

bool ArenaParts::hasPart(const std::string& name) const {
    for (const auto& [n, r] : renderers)
        if (n == name) return true;
    return false;
}

std::vector<SceneObject*> ArenaParts::group(const std::string& name) const {
    std::vector<SceneObject*> out;
    for (const auto& [n, g] : groups)
        if (n == name) out.push_back(g);
    return out;
}

SceneObject& ArenaKit::node(SceneObject* parent, const std::string& name, glm::vec3 pos) {
    SceneObject& o = e_.createObject(name, parent);
    // Applies to everything the kit creates through here; the physics bodies in floorAndRing
    // override it afterwards.
    o.setLayer(kArenaLayer);
    o.transform().setPositionInParent(pos);
    return o;
}

MeshDrawer& ArenaKit::shape(SceneObject& o, MeshShape s, const MaterialPtr& m) {
    return o.attach<MeshDrawer>(s, m);
}

SceneObject& ArenaKit::box(SceneObject* parent, const std::string& name, glm::vec3 pos, glm::vec3 size,
                           const MaterialPtr& m) {
    SceneObject& o = node(parent, name, pos);
    shape(o, MeshShape::Box, m).size = size;
    return o;
}

SceneObject& ArenaKit::sphere(SceneObject* parent, const std::string& name, glm::vec3 pos, float r,
                              const MaterialPtr& m) {
    SceneObject& o = node(parent, name, pos);
    shape(o, MeshShape::Sphere, m).radius = r;
    return o;
}

SceneObject& ArenaKit::cylinder(SceneObject* parent, const std::string& name, glm::vec3 pos, float r, float h,
                                const MaterialPtr& m) {
    SceneObject& o = node(parent, name, pos);
    auto& s = shape(o, MeshShape::Cylinder, m);
    s.radius = r;
    s.height = h;
    return o;
}

SceneObject& ArenaKit::disc(SceneObject* parent, const std::string& name, glm::vec3 pos, float r,
                            const MaterialPtr& m) {
    SceneObject& o = node(parent, name, pos);
    auto& s = shape(o, MeshShape::Disc, m);
    s.radius = r;
    s.castsShadow = false;
    return o;
}

SceneObject& ArenaKit::limb(SceneObject* parent, const std::string& name, glm::vec3 a, glm::vec3 b, float r,
                            const MaterialPtr& m) {
    // The capsule is centred between the ends and its y axis turned onto b - a. Its height
    // includes the round caps, whose centres then sit on a and b: from (0,0,0) to (0,2,0) with r =
    // 0.1 the centre is (0,1,0) and the height 2.2. The two points must differ, since normalising
    // a zero vector gives no direction.
    SceneObject& o = node(parent, name, (a + b) * 0.5f);
    o.transform().setRotationInParent(glm::rotation(glm::vec3(0, 1, 0), glm::normalize(b - a)));
    auto& s = shape(o, MeshShape::Capsule, m);
    s.radius = r;
    s.height = glm::length(b - a) + 2.0f * r;
    return o;
}

SceneObject& ArenaKit::cone(SceneObject* parent, const std::string& name, glm::vec3 base, float r, float h,
                            const MaterialPtr& m, int sides) {
    // coneMesh has its foot at y = 0 and its tip at h, so `base` is the centre of the foot, not
    // the middle of the cone.
    return custom(parent, name, base, coneMesh(r, h, sides), m);
}

SceneObject& ArenaKit::custom(SceneObject* parent, const std::string& name, glm::vec3 pos,
                              const MeshPtr& mesh, const MaterialPtr& m) {
    SceneObject& o = node(parent, name, pos);
    shape(o, MeshShape::Custom, m).mesh = mesh;
    return o;
}

SceneObject& ArenaKit::pointLight(SceneObject* parent, glm::vec3 pos, glm::vec3 colour, float intensity,
                                  float range) {
    SceneObject& o = node(parent, "Point Light", pos);
    Light& l = o.attach<Light>();
    l.type = LightType::Point;
    l.color = colour;
    l.intensity = intensity;
    l.range = range;
    return o;
}

SceneObject& ArenaKit::group(const std::string& name, SceneObject* parent) {
    SceneObject& g = node(parent, name, {0, 0, 0});
    // Decoration stays hidden until a look that names the group enables it. Several groups may
    // share a name; ArenaParts::group returns them all.
    g.setOn(false);
    parts_.groups.emplace_back(name, &g);
    return g;
}

void ArenaKit::lights(glm::vec3 keyEuler, glm::vec3 keyColour) {
    SceneObject& key = node(nullptr, "Directional Light", {0, 20, 0});
    key.transform().setAnglesInParent(keyEuler);
    Light& kl = key.attach<Light>();
    kl.color = keyColour;
    kl.intensity = 1.35f;
    kl.castsShadows = true;
    // Kept for the looks: the controller is given this light, and the fill and back lights take
    // their yaw from keyEuler. A second call would replace both.
    parts_.key = &kl;
    parts_.keyEuler = keyEuler;
}

void ArenaKit::floorAndRing(const MaterialPtr& ground, const MaterialPtr& ring, const MaterialPtr& ringEdge,
                            const MaterialPtr& matOuter, const MaterialPtr& matLine,
                            const MaterialPtr& matCentre, const MaterialPtr& emblem, float groundSize) {
    SceneObject& g = node(nullptr, "Ground", {0, kArenaFloorY, 0});
    auto& plane = shape(g, MeshShape::Plane, ground);
    plane.size = {groundSize, 1, groundSize};
    plane.castsShadow = false;
    parts_.part("Ground", plane);

    // The ring's round edges are cut finer than the shared shapes: the fight's camera comes close to
    // them, where 28 sides showed as facets. 72 sides keep the outline within a hundredth of a unit
    // of the circle, for about 300 triangles more a frame (ring, lip and mat, shadow included).
    constexpr int kRoundSides = 72;
    // The drum is centred on its position, so at -0.225 with height 0.45 its top lies exactly at y
    // = 0, the level the mat's lifts below are measured from.
    SceneObject& ringObject =
        custom(nullptr, "Ring", {0, -0.225f, 0}, drumMesh(11.0f, 0.45f, kRoundSides), ring);
    // The shadow covers the ring and the mat on it, where the fight is, however small the map.
    ringObject.findComponent<MeshDrawer>()->shadowFocus = true;
    parts_.part("Ring", ringObject);
    // The lip round the ring's foot: the ring's own shadow already has its outline.
    SceneObject& lip =
        custom(nullptr, "Ringedge", {0, -0.2f, 0}, drumMesh(11.3f, 0.3f, kRoundSides), ringEdge);
    lip.findComponent<MeshDrawer>()->castsShadow = false;
    parts_.part("Ringedge", lip);
    // The mat's layers lie flat on the ring, closer than any shadow can show: they cast none.
    struct Layer {
        const char* name;
        float lift, radius;
        // Refers to the function's own parameters, so a Layer must not outlive this call.
        const MaterialPtr& material;
    };
    const Layer layers[] = {{"Mat", 0.004f, 10.2f, matOuter},       {"Matline", 0.008f, 9.1f, matLine},
                            {"Matcentre", 0.012f, 8.9f, matCentre}, {"Emblem", 0.016f, 2.2f, matLine},
                            {"Emblemdot", 0.02f, 1.85f, emblem},    {"Emblemcore", 0.024f, 1.35f, matOuter}};
    for (const Layer& l : layers) {
        // The mat's wide layers reach out to the ring's edge and are cut as finely; the emblem's
        // small ones keep the shared disc.
        SceneObject& o = l.radius > 5.0f ? custom(nullptr, l.name, {0, l.lift, 0},
                                                  discMesh(l.radius, kRoundSides), l.material)
                                         : disc(nullptr, l.name, {0, l.lift, 0}, l.radius, l.material);
        o.findComponent<MeshDrawer>()->castsShadow = false;
        parts_.part(l.name, o);
    }

    // Solid ground: a thick slab under the floor's surface and a drum under the ring, so a body
    // thrown hard cannot pass through in one step.
    constexpr float thick = 4.0f;
    // Lowered by half its thickness, so the slab's top is level with the visible floor.
    SceneObject& floorBody = node(nullptr, "Floorbody", {0, kArenaFloorY - thick * 0.5f, 0});
    floorBody.setLayer(kArenaFloorLayer);
    floorBody.attach<BoxCollider>(glm::vec3(groundSize, thick, groundSize)).setMaterial(0.8f, 0.0f, 0.2f);
    // Were the floor at -0.45, the height would be 4.45 and the centre -2.225: the drum's top is
    // at y = 0 and its bottom at -4.45, level with the slab's.
    const float ringHeight = thick - kArenaFloorY;  // from the slab's bottom up to the mat
    SceneObject& ringBody = node(nullptr, "Ringbody", {0, -ringHeight * 0.5f, 0});
    ringBody.setLayer(kArenaFloorLayer);
    ringBody.attach<CylinderCollider>(kRingRadius, ringHeight).setMaterial(0.8f, 0.0f, 0.2f);
}

void ArenaKit::stands(const MaterialPtr& step, const MaterialPtr& edge) {
    StandsLayout crowd;
    crowd.floorY = kArenaFloorY;
    crowd.innerRadius = 15.5f;
    crowd.stepMaterial = step;
    crowd.edgeMaterial = edge;
    SceneObject* s = nullptr;
    buildStands(e_, crowd, &s);
    if (s) {
        std::vector<MeshDrawer*> found;
        s->findAllInChildren(found);
        for (MeshDrawer* r : found) {
            // The drawers are told apart by comparing material pointers, so `step` and `edge` must
            // be two separate materials; with one for both, each drawer would land in both parts.
            // Drawers with other materials are not recorded.
            if (r->firstMaterial() == step.get()) parts_.part("Standsteps", *r);
            if (r->firstMaterial() == edge.get()) parts_.part("Standedges", *r);
        }
    }
}

MeshPtr roofMesh(float w, float d, float h, float overhang) {
    auto mesh = std::make_shared<Mesh>();
    // The eaves lie at y = 0 and rise to a narrow ridge at h. For w = 10, d = 6 and overhang 0.5
    // the eaves reach 5.5 by 3.5 from the centre, and the ridge runs from x = -2 to 2. Corners 0
    // to 3 are the eaves, 4 to 7 the ridge.
    const float x0 = w * 0.5f + overhang, z0 = d * 0.5f + overhang, x1 = w * 0.2f, z1 = 0.02f;
    mesh->positions = {{-x0, 0, -z0}, {x0, 0, -z0}, {x0, 0, z0}, {-x0, 0, z0},
                       {-x1, h, -z1}, {x1, h, -z1}, {x1, h, z1}, {-x1, h, z1}};
    // Sides wound to face outwards, and the underside.
    mesh->indices = {0, 4, 5, 0, 5, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7,
                     2, 7, 3, 3, 7, 4, 3, 4, 0, 0, 1, 2, 0, 2, 3};
    return mesh;
}

MeshPtr coneMesh(float r, float h, int sides) {
    auto mesh = std::make_shared<Mesh>();
    // Each side its own triangle with its own corners, so the faces read flat (low-poly).
    for (int i = 0; i < sides; ++i) {
        const float a0 = 6.2831853f * float(i) / float(sides), a1 = 6.2831853f * float(i + 1) / float(sides);
        const glm::vec3 p0{r * std::sin(a0), 0, r * std::cos(a0)}, p1{r * std::sin(a1), 0, r * std::cos(a1)};
        // Read before the insert, while the size is still the index of the first new corner. The
        // same goes for `under`, whose triangle takes p1 before p0 so that it faces down.
        const auto base = static_cast<std::uint32_t>(mesh->positions.size());
        mesh->positions.insert(mesh->positions.end(), {p0, p1, {0, h, 0}});
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2});
        const auto under = static_cast<std::uint32_t>(mesh->positions.size());
        mesh->positions.insert(mesh->positions.end(), {p1, p0, {0, 0, 0}});
        mesh->indices.insert(mesh->indices.end(), {under, under + 1, under + 2});
    }
    return mesh;
}

// Centred on the origin, with a side and a top but no underside.
MeshPtr drumMesh(float r, float h, int sides) {
    auto mesh = std::make_shared<Mesh>();
    const float top = h * 0.5f, bottom = -h * 0.5f;
    // The side: a ring of quads whose normals point straight out, so it shades round between them.
    for (int i = 0; i <= sides; ++i) {
        const float a = 6.2831853f * float(i) / float(sides);
        const glm::vec3 out{std::sin(a), 0.0f, std::cos(a)};
        mesh->positions.insert(mesh->positions.end(),
                               {out * r + glm::vec3(0, top, 0), out * r + glm::vec3(0, bottom, 0)});
        mesh->normals.insert(mesh->normals.end(), {out, out});
    }
    for (int i = 0; i < sides; ++i) {
        const auto t0 = static_cast<std::uint32_t>(2 * i), b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
        mesh->indices.insert(mesh->indices.end(), {t0, b0, b1, t0, b1, t1});
    }
    // The top: a fan facing up.
    const auto centre = static_cast<std::uint32_t>(mesh->positions.size());
    mesh->positions.push_back({0, top, 0});
    mesh->normals.push_back({0, 1, 0});
    // The rim's corners are made again with normals facing up; sharing the side's, which point
    // outwards, would shade the edge as if it were rounded.
    for (int i = 0; i <= sides; ++i) {
        const float a = 6.2831853f * float(i) / float(sides);
        mesh->positions.push_back({r * std::sin(a), top, r * std::cos(a)});
        mesh->normals.push_back({0, 1, 0});
    }
    for (int i = 0; i < sides; ++i) {
        const auto a = centre + 1 + static_cast<std::uint32_t>(i);
        mesh->indices.insert(mesh->indices.end(), {centre, a, a + 1});
    }
    return mesh;
}

// A flat fan at y = 0 that faces up only. Corner 0 is the centre and the rim follows from 1, with
// its first corner repeated at the end.
MeshPtr discMesh(float r, int sides) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions.push_back({0, 0, 0});
    mesh->normals.push_back({0, 1, 0});
    for (int i = 0; i <= sides; ++i) {
        const float a = 6.2831853f * float(i) / float(sides);
        mesh->positions.push_back({r * std::sin(a), 0, r * std::cos(a)});
        mesh->normals.push_back({0, 1, 0});
    }
    for (int i = 0; i < sides; ++i) {
        const auto a = 1 + static_cast<std::uint32_t>(i);
        mesh->indices.insert(mesh->indices.end(), {0, a, a + 1});
    }
    return mesh;
}

}  // namespace kd::content

namespace kd::content {

void ArenaSky::moonAndStars(ArenaKit& k, SceneObject& group, Scatter& rng, glm::vec3 moonAt, int stars) {
    auto moon = mat(0xFFF6D8);
    moon->unlit = true;
    k.sphere(&group, "Moon", moonAt, 9.0f, moon).findComponent<MeshDrawer>()->castsShadow = false;
    auto star = mat(0xFFFFFF);
    star->unlit = true;
    for (int i = 0; i < stars; ++i) {
        // `up` is the height angle in radians, about 11 to 74 degrees, which keeps the stars off
        // the horizon and away from straight overhead: at 0.2 a star is about 40 high, at 1.3
        // about 193. Each star takes three numbers from the caller's rng, so changing the count
        // also shifts what is drawn from it afterwards.
        const float a = rng.range(0.0f, 6.2831853f), up = rng.range(0.2f, 1.3f);
        const float r = 200.0f;
        k.sphere(&group, "Star",
                 {r * std::cos(up) * std::sin(a), r * std::sin(up), r * std::cos(up) * std::cos(a)},
                 rng.range(0.3f, 0.7f), star)
            .findComponent<MeshDrawer>()
            ->castsShadow = false;
    }
}

void ArenaSky::eveningLight(ArenaKit& k, SceneObject& group, glm::vec3 colour, float intensity) {
    // Being a child of the group, this light adds to the key light only while a look has the group
    // on. It is not recorded as the key, so the controller does not get it.
    SceneObject& o = k.node(&group, "Evening Light", {0, 20, 0});
    o.transform().setAnglesInParent({12, 250, 0});
    Light& l = o.attach<Light>();
    l.color = colour;
    l.intensity = intensity;
}

}  // namespace kd::content
