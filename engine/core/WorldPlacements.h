#pragma once
// Objects' world placements worked out once for a pass in which nothing moves (the physics world
// taking in where its bodies are, the renderer placing what it draws): each parent is worked out
// once, not again for every object below it. The arithmetic is Transform's own, so the results are
// the same to the bit.
#include <unordered_map>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"

namespace kd {

class WorldPlacements {
public:
    // Forget everything: call when a new pass starts (things may have moved since).
    void clear() { cache_.clear(); }

    // By value: a later question may move the cache's entries.
    glm::mat4 matrix(const SceneObject& o) { return entry(o).world; }
    glm::quat rotation(const SceneObject& o) { return entry(o).rotation; }
    glm::vec3 position(const SceneObject& o) {
        const SceneObject* p = o.parent();
        const glm::vec3& local = o.transform().localPosition();
        return p ? glm::vec3(matrix(*p) * glm::vec4(local, 1.0f)) : local;
    }

private:
    struct Entry {
        glm::mat4 world;
        glm::quat rotation;
    };
    const Entry& entry(const SceneObject& o) {
        if (auto it = cache_.find(&o); it != cache_.end()) return it->second;
        const Transform& t = o.transform();
        Entry e;
        if (const SceneObject* p = o.parent()) {
            const Entry& up = entry(*p);
            e.world = up.world * t.localMatrix();
            e.rotation = up.rotation * t.localRotation();
        } else {
            e.world = t.localMatrix();
            e.rotation = t.localRotation();
        }
        return cache_.emplace(&o, e).first->second;
    }

    std::unordered_map<const SceneObject*, Entry> cache_;
};

}  // namespace kd
