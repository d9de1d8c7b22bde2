#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace kd {

namespace {
// Keeps the second stream apart from the first one of the same seed.
constexpr std::uint32_t kPresentationSalt = 0x9e3779b9u;
}  // namespace

Random::Random(const Random& other)
    : gen_(other.gen_),
      fed_(other.fed_),
      draws_(other.draws_),
      seed_(other.seed_),
      presentation_(other.presentation_ ? std::make_unique<Random>(*other.presentation_) : nullptr) {}

Random& Random::operator=(const Random& other) {
    if (this != &other) {
        gen_ = other.gen_;
        fed_ = other.fed_;
        draws_ = other.draws_;
        seed_ = other.seed_;
        presentation_ = other.presentation_ ? std::make_unique<Random>(*other.presentation_) : nullptr;
    }
    return *this;
}

Random::~Random() = default;

void Random::seed(std::uint32_t s) {
    gen_.seed(s);
    draws_ = 0;
    seed_ = s;
    presentation_.reset();
}

Random& Random::presentation() {
    if (!presentation_) presentation_ = std::make_unique<Random>(seed_ ^ kPresentationSalt);
    return *presentation_;
}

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
