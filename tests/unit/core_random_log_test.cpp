// The random generator's ranges, fed values and seeding; log capture.
#include <gtest/gtest.h>
#include <ostream>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/log/Log.h"

namespace {

// Half-open range: `hi` itself is never drawn, so there are hi - lo possible values.
struct IntRange {
    int lo, hi;
};
void PrintTo(const IntRange& r, std::ostream* os) {
    *os << "[" << r.lo << ", " << r.hi << ")";
}

class RandomInt : public ::testing::TestWithParam<IntRange> {};

// The widest range has 100 values, so 20000 draws give each about 200 chances to occur. The fixed
// seed makes every run draw the same numbers.
TEST_P(RandomInt, UpperBoundIsExcludedAndEveryOtherValueOccurs) {
    const auto [lo, hi] = GetParam();
    kd::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int v = r.range(lo, hi);
        ASSERT_GE(v, lo);
        ASSERT_LT(v, hi);
        seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), hi - lo);  // both ends of the inclusive part included
    EXPECT_EQ(*seen.begin(), lo);
    EXPECT_EQ(*seen.rbegin(), hi - 1);
}

INSTANTIATE_TEST_SUITE_P(CoreRandom, RandomInt,
                         ::testing::Values(IntRange{0, 1}, IntRange{0, 2}, IntRange{3, 7}, IntRange{-5, -1},
                                           IntRange{-3, 4}, IntRange{0, 100}));

TEST(CoreRandom, EmptyIntRangeGivesItsLowerBound) {
    kd::Random r;
    EXPECT_EQ(r.range(4, 4), 4);
    // Reversed bounds count as empty too: the result is the first argument, not the smaller one.
    EXPECT_EQ(r.range(4, 2), 4);
}

// Unlike the integer range, both bounds are allowed results.
struct RealRange {
    float lo, hi;
};
void PrintTo(const RealRange& r, std::ostream* os) {
    *os << "[" << r.lo << ", " << r.hi << "]";
}

class RandomReal : public ::testing::TestWithParam<RealRange> {};

TEST_P(RandomReal, StaysWithinBothBoundsAndSpansThem) {
    const auto [lo, hi] = GetParam();
    kd::Random r(11);
    // Each starts at the opposite bound, so the first draw already replaces them.
    float least = hi, most = lo;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.range(lo, hi);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
        least = std::min(least, v);
        most = std::max(most, v);
    }
    const float span = hi - lo;
    // The extremes must come within 1% of the span of each bound: for 0.1 to 0.7 that is 0.006.
    EXPECT_LT(least - lo, span * 0.01f);
    EXPECT_LT(hi - most, span * 0.01f);
}

// Bounds whose difference does not add back exactly in float arithmetic, as well as plain ones.
INSTANTIATE_TEST_SUITE_P(CoreRandom, RandomReal,
                         ::testing::Values(RealRange{0.0f, 1.0f}, RealRange{0.1f, 0.7f},
                                           RealRange{-1.0f, 1.0f}, RealRange{0.3f, 100.7f},
                                           RealRange{-7.9f, -7.3f}));

TEST(CoreRandom, RealRangeOfOnePointGivesThatPoint) {
    kd::Random r;
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(CoreRandom, FedValuesComeBackInOrderThenTheGeneratorResumes) {
    // The same seed for both, so `plain` shows what `fed` would draw if nothing had been fed.
    kd::Random fed(3), plain(3);
    fed.feed({2.0, 0.25, 9.0});
    EXPECT_EQ(fed.fedLeft(), 3u);
    // A fed value is the result itself, not a fraction of the range: 2.0 gives 2, where a fraction
    // scheme would give something else.
    EXPECT_EQ(fed.range(0, 10), 2);
    EXPECT_EQ(fed.range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(fed.range(0, 10), 9);
    EXPECT_EQ(fed.fedLeft(), 0u);
    // `plain` has drawn nothing yet, so equal sequences prove that the three fed draws did not
    // advance the generator.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(fed.range(0, 1000), plain.range(0, 1000));
    fed.feed({1.0, 5.0});
    fed.clearFed();
    EXPECT_EQ(fed.fedLeft(), 0u);
}

TEST(CoreRandom, SameSeedRepeatsTheSequenceAndAnotherDiffers) {
    // Alternates integer and real draws, so the comparison covers both kinds sharing one sequence.
    auto draw = [](kd::Random& r) {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i)
            out.push_back(i % 2 ? r.range(0.0f, 1.0f) : static_cast<float>(r.range(0, 1000)));
        return out;
    };
    kd::Random r(42);
    const auto first = draw(r);
    // Seeding again must restart the sequence completely, whatever was drawn before.
    r.seed(42);
    EXPECT_EQ(draw(r), first);
    kd::Random other(42);
    EXPECT_EQ(draw(other), first);
    r.seed(43);
    EXPECT_NE(draw(r), first);
}

TEST(CoreLog, CaptureSeesInfoAndErrorLinesWithExactText) {
    kd::log::Capture log;
    kd::log::info("Match started: level 3");
    // The braces must come through literally.
    kd::log::error("Save file damaged {not a format string}");
    kd::log::info("Match started: level 3");
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Match started: level 3");
    EXPECT_FALSE(lines[0].isError);
    EXPECT_EQ(lines[1].text, "Save file damaged {not a format string}");
    EXPECT_TRUE(lines[1].isError);
    EXPECT_EQ(log.count("Match started: level 3"), 2u);
    EXPECT_TRUE(log.contains("Save file damaged {not a format string}"));
    EXPECT_FALSE(log.contains("Match started")) << "whole lines only";
    log.clear();
    EXPECT_TRUE(log.lines().empty());
    {
        // A nested capture does not take lines away from the outer one: "both" reaches each of
        // them.
        kd::log::Capture inner;
        kd::log::info("both");
        EXPECT_TRUE(inner.contains("both"));
    }
    kd::log::info("after");
    // "both" and "after": the outer capture was cleared before them and keeps collecting once the
    // inner one is gone.
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
