/*
 * Folds the clock, the draw count, the scene name and the objects into one running hash, in the
 * order the engine lists them, so reordering objects changes the result. Values go in as raw
 * bytes, so floats must match bit for bit.
 */
#include "engine/core/StateDigest.h"

#include <string_view>

#include "engine/core/Engine.h"

namespace kd {

namespace {

// FNV-1a, 64 bits: small, no dependency, and the same on every machine.
struct Fnv {
    std::uint64_t h = 14695981039346656037ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void text(std::string_view s) {
        bytes(s.data(), s.size());
        // The length keeps neighbouring texts apart: "ab" then "c" must not hash like "a" then
        // "bc".
        value(s.size());
    }
};

}  // namespace

std::uint64_t stateDigest(Engine& e) {
    Fnv f;
    f.value(e.clock().frameCount());
    f.value(e.clock().timePrecise());
    // Draws from the presentation stream are not counted here.
    f.value(e.random().draws());
    f.text(e.activeSceneName());
    f.value(e.objectCount());
    for (const auto& o : e.objects()) {
        if (o->destroyed()) continue;
        f.text(o->name());
        f.value(o->isOn());
        const glm::vec3 p = o->transform().positionInParent();
        const glm::quat q = o->transform().rotationInParent();
        f.value(p);
        f.value(q);
    }
    return f.h;
}

}  // namespace kd
