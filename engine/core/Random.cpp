#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace kd {

int Random::range(int lo, int hiExclusive) {
    ++draws_;
    if (!fed_.empty()) {
        const double v = fed_.front();
        fed_.pop_front();
        return static_cast<int>(std::lround(v));
    }
    if (hiExclusive <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hiExclusive - 1);
    return d(gen_);
}

float Random::range(float lo, float hi) {
    ++draws_;
    if (!fed_.empty()) {
        const double v = fed_.front();
        fed_.pop_front();
        return static_cast<float>(v);
    }
    if (hi <= lo) return lo;
    // Both bounds included: draw on a grid of 2^24 steps that reaches hi exactly.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    // lo + (hi - lo) can round past hi; the clamp keeps both bounds exact.
    const float v = lo + (hi - lo) * (static_cast<float>(d(gen_)) / static_cast<float>(1u << 24));
    return std::clamp(v, lo, hi);
}

}  // namespace kd
