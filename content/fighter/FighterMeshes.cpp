#include "content/fighter/FighterMeshes.h"

#include "engine/core/Engine.h"

namespace kd::content {

MeshDrawer& addShape(Engine& e, SceneObject& parent, const std::string& name, MeshShape shape,
                     const MaterialPtr& material, const glm::vec3& position, const glm::vec3& scale,
                     const glm::quat& rotation) {
    SceneObject& o = e.createObject(name, &parent);
    o.transform().setPositionInParent(position);
    o.transform().setRotationInParent(rotation);
    o.transform().setScaleInParent(scale);
    return o.attach<MeshDrawer>(shape, material);
}

MeshPtr makeTaperedBox(float bw, float bd, float tw, float td, float y0, float y1) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 b[4] = {
        {-bw / 2, y0, -bd / 2}, {bw / 2, y0, -bd / 2}, {bw / 2, y0, bd / 2}, {-bw / 2, y0, bd / 2}};
    const glm::vec3 t[4] = {
        {-tw / 2, y1, -td / 2}, {tw / 2, y1, -td / 2}, {tw / 2, y1, td / 2}, {-tw / 2, y1, td / 2}};
    // Four corners per face, wound so the face points outward; flat normals per face.
    auto quad = [&](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
        const auto base = static_cast<std::uint32_t>(m->positions.size());
        glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
        const float len = glm::length(n);
        n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
        for (const glm::vec3& p : {p0, p1, p2, p3}) {
            m->positions.push_back(p);
            m->normals.push_back(n);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
    };
    quad(b[0], b[1], b[2], b[3]);  // bottom (faces -y)
    quad(t[3], t[2], t[1], t[0]);  // top
    quad(b[3], b[2], t[2], t[3]);  // front (+z)
    quad(b[1], b[0], t[0], t[1]);  // back
    quad(b[2], b[1], t[1], t[2]);  // right (+x)
    quad(b[0], b[3], t[3], t[0]);  // left
    m->changed();
    return m;
}

}  // namespace kd::content
