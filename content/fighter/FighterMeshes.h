#pragma once
// Small helpers that hang shapes on a fighter's bones.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawer.h"

namespace kd {
class Engine;
class SceneObject;
}  // namespace kd

namespace kd::content {

// A child object of `parent` carrying one shape. `scale` squashes spheres into ovals.
MeshDrawer& addShape(Engine& e, SceneObject& parent, const std::string& name, MeshShape shape,
                     const MaterialPtr& material, const glm::vec3& position,
                     const glm::vec3& scale = glm::vec3(1.0f),
                     const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

// A box whose bottom (at y0) and top (at y1) have their own width and depth: torsos and pelvises.
MeshPtr makeTaperedBox(float bottomWidth, float bottomDepth, float topWidth, float topDepth, float y0,
                       float y1);

}  // namespace kd::content
