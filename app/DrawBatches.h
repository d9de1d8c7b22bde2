#pragma once
// The order of a pass's draws. Surfaces that share a mesh, a part of it, the face culling and the
// program are drawn together as one instanced draw; the GPU then gets a few dozen draws a frame instead of
// one per shape (a crowd alone is thousands of shapes).
//
// Opaque surfaces: near to far inside a batch, batches by their nearest surface, so most hidden
// surfaces still fail the depth test before they are shaded. Blended surfaces: strictly far to
// near, as blending needs; only neighbours in that order that share a key are drawn together.
#include <cstdint>
#include <vector>

namespace kd::app {

struct DrawKey {
    const void* mesh = nullptr;
    std::int32_t firstIndex = 0;
    std::int32_t indexCount = 0;
    bool doubleSided = false;
    bool mirrored = false;
    int program = 0;  // which form of the program draws it
    bool operator==(const DrawKey&) const = default;
};

struct DrawRef {
    DrawKey key;
    float depth = 0.0f;  // along the view
};

struct Batch {
    DrawKey key;
    int first = 0;  // into the order
    int count = 0;
};

struct DrawOrder {
    std::vector<int> order;  // indices into the refs, batch after batch
    std::vector<Batch> batches;
};

void orderOpaque(const std::vector<DrawRef>& refs, DrawOrder& out);
void orderBlended(const std::vector<DrawRef>& refs, DrawOrder& out);

}  // namespace kd::app
