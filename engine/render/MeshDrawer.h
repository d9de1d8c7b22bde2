#pragma once
// Draws a shape at its object's world placement (scale included, negative scale mirrors it).
// Plain data: the app's renderer walks the objects each frame and draws every visible one.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace kd {

enum class MeshShape {
    Box,       // `size` is the full extent along x, y, z
    Sphere,    // `radius`
    Capsule,   // `radius`, `height` = total length along local y, caps included
    Cylinder,  // `radius`, `height` along local y
    Plane,     // `size.x` by `size.z` in the local x-z plane, facing +y
    Disc,      // `radius`, in the local x-z plane, facing +y (rings, mats, blob shadows)
    Custom,    // `mesh`
};

class MeshDrawer : public ComponentOf<MeshDrawer> {
public:
    MeshDrawer() = default;
    explicit MeshDrawer(MeshShape s, MaterialPtr material = nullptr) : shape(s) {
        if (material) materials.push_back(std::move(material));
    }

    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    MeshPtr mesh;  // for MeshShape::Custom

    // The shape's placement inside the object (a limb capsule hanging from its joint).
    glm::vec3 center{0.0f};
    glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};

    // Shared materials; the shapes use the first, a custom mesh one per submesh. Empty draws white.
    std::vector<MaterialPtr> materials;

    bool visible = true;
    bool castsShadow = true;
    // Background figures (the crowd): at reduced drawing quality they are drawn coarser and cast no
    // shadow, so the frame's cost goes to what the player watches.
    bool background = false;
    // What the key light's shadow must cover (the fighters, the ring with its mat): at reduced
    // drawing quality the shadow map is fitted to these alone, so a small map stays crisp where the
    // player looks. At full quality it covers the ground around the camera's view either way.
    bool shadowFocus = false;

    Material* firstMaterial() const { return materials.empty() ? nullptr : materials.front().get(); }
    void setFirstMaterial(MaterialPtr m) {
        if (materials.empty())
            materials.push_back(std::move(m));
        else
            materials.front() = std::move(m);
    }
};

}  // namespace kd
