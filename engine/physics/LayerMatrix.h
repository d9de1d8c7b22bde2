#pragma once
// Which pairs of the 32 physics layers touch each other. Symmetric; every pair collides until told
// otherwise.
#include <array>
#include <cstdint>

namespace kd {

class LayerMatrix {
public:
    static constexpr int kLayers = 32;

    LayerMatrix() { reset(); }

    // Out-of-range layers are ignored (set) or never collide (query).
    void set(int a, int b, bool collide) {
        if (!valid(a) || !valid(b)) return;
        if (collide) {
            rows_[a] |= bit(b);
            rows_[b] |= bit(a);
        } else {
            rows_[a] &= ~bit(b);
            rows_[b] &= ~bit(a);
        }
    }
    bool collide(int a, int b) const { return valid(a) && valid(b) && (rows_[a] & bit(b)) != 0; }
    void reset() { rows_.fill(0xFFFFFFFFu); }

    static constexpr bool valid(int layer) { return layer >= 0 && layer < kLayers; }

private:
    static constexpr std::uint32_t bit(int layer) { return std::uint32_t{1} << layer; }

    std::array<std::uint32_t, kLayers> rows_{};
};

}  // namespace kd
