#pragma once
// The one random generator. Tests seed it, or feed it chosen values that the next draws return
// (in order) where a roll must be exact.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <random>

namespace kd {

class Random {
public:
    static constexpr std::uint32_t kDefaultSeed = 5489u;
    explicit Random(std::uint32_t seed = kDefaultSeed) : gen_(seed), seed_(seed) {}
    Random(const Random& other);
    Random& operator=(const Random& other);
    ~Random();
    void seed(std::uint32_t s);

    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Real number in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);

    void feed(std::initializer_list<double> values) { fed_.insert(fed_.end(), values); }
    std::size_t fedLeft() const { return fed_.size(); }
    void clearFed() { fed_.clear(); }
    // Draws since the last seed: two runs that drew differently part here first.
    std::uint64_t draws() const { return draws_; }

    // A second stream from the same seed, for draws that only change what is heard or seen (a
    // sound's pitch): they never move this generator, so adding one changes no fight, and the same
    // seed still gives the same sounds. Reseeded with this one.
    Random& presentation();

private:
    std::mt19937 gen_;
    std::deque<double> fed_;
    std::uint64_t draws_ = 0;
    std::uint32_t seed_;
    std::unique_ptr<Random> presentation_;
};

}  // namespace kd
