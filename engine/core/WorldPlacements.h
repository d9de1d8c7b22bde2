#pragma once
// Objects' world placements worked out once for a pass in which nothing moves (the physics world
// taking in where its bodies are, the renderer placing what it draws): each parent is worked out
// once, not again for every object below it. The arithmetic is Transform's own, so the results are
// the same to the bit.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"

namespace kd {

class WorldPlacements {
public:
    // Forget everything: call when a new pass starts (things may have moved since). The table
    // keeps its storage, so a pass every physics step allocates nothing once it has grown.
    void clear() {
        used_ = 0;
        if (++stamp_ == 0) {  // wrapped: every slot could look current again
            for (Slot& s : slots_) s.stamp = 0;
            stamp_ = 1;
        }
    }

    // By value: a later question may move the cache's entries.
    glm::mat4 matrix(const SceneObject& o) { return entry(o).world; }
    glm::quat rotation(const SceneObject& o) { return entry(o).rotation; }
    glm::vec3 position(const SceneObject& o) {
        const SceneObject* p = o.parent();
        const glm::vec3& local = o.transform().positionInParent();
        return p ? glm::vec3(matrix(*p) * glm::vec4(local, 1.0f)) : local;
    }

private:
    struct Entry {
        glm::mat4 world;
        glm::quat rotation;
    };
    // Open addressing over a power-of-two table; a slot is in use when its stamp is this pass's.
    struct Slot {
        const SceneObject* key = nullptr;
        std::uint32_t stamp = 0;
        Entry value;
    };

    static std::size_t hashOf(const SceneObject* o) {
        const auto v = reinterpret_cast<std::uintptr_t>(o);
        return static_cast<std::size_t>((v >> 4) * 0x9E3779B97F4A7C15ull);
    }
    const Entry* find(const SceneObject& o) const {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hashOf(&o) & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.stamp != stamp_) return nullptr;
            if (s.key == &o) return &s.value;
        }
    }
    const Entry& insert(const SceneObject& o, const Entry& e) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hashOf(&o) & mask;
        while (slots_[i].stamp == stamp_) i = (i + 1) & mask;
        slots_[i] = Slot{&o, stamp_, e};
        ++used_;
        return slots_[i].value;
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        const std::uint32_t current = stamp_;
        stamp_ = 1;
        used_ = 0;
        for (const Slot& s : old)
            if (s.stamp == current) insert(*s.key, s.value);
    }
    const Entry& entry(const SceneObject& o) {
        if (const Entry* found = find(o)) return *found;
        const Transform& t = o.transform();
        Entry e;
        if (const SceneObject* p = o.parent()) {
            const Entry& up = entry(*p);
            e.world = up.world * t.localMatrix();
            e.rotation = up.rotation * t.rotationInParent();
        } else {
            e.world = t.localMatrix();
            e.rotation = t.rotationInParent();
        }
        return insert(o, e);
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::uint32_t stamp_ = 1;
};

}  // namespace kd
