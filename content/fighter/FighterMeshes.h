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

// A ribbon's tail hanging from its origin down -y, `width` across x and `length` long, curling back
// (-z) by `curl` at its end, which is cut into a fork. Both faces closed, for a band seen from
// either side; the app shades it flat, a facet per strip.
MeshPtr makeRibbonTail(float width, float length, float curl);

// The two loops of a bow tied at the origin: flat pyramids reaching `span` out along ±x from the
// knot, `height` tall and `depth` thick where they are widest, tilted up by `lift` degrees.
MeshPtr makeBowLoops(float span, float height, float depth, float lift);

}  // namespace kd::content
