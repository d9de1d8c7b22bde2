// What the result cards offer, decided by the game's rules.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Engine.h"
#include "game/progression/Database.h"
#include "game/progression/Offers.h"

namespace {

struct Stored : ::testing::Test {
    kd::Engine engine;
};

struct CardCase {
    int levelNow;  // the stored level number as the card opens
    bool fiveTimes, sharedRow;
};
void PrintTo(const CardCase& c, std::ostream* os) {
    *os << "level " << c.levelNow;
}

struct CardOffers : Stored, ::testing::WithParamInterface<CardCase> {};

// Without an arena's interface no level counts as a bonus level being played: the second chance
// is never offered, and Retry shares its row only on every fifth level.
TEST_P(CardOffers, FollowTheLevelNumber) {
    const CardCase& c = GetParam();
    Database::SetLevelsnumber(c.levelNow);
    EXPECT_EQ(offers::Fivetimesreward(), c.fiveTimes);
    EXPECT_FALSE(offers::Secondchance());
    EXPECT_EQ(offers::Retrysharesrow(), c.sharedRow);
}
INSTANTIATE_TEST_SUITE_P(Progression, CardOffers,
                         ::testing::Values(CardCase{1, true, false}, CardCase{2, false, false},
                                           CardCase{5, false, true}, CardCase{6, true, false},
                                           CardCase{10, false, true}, CardCase{11, true, false}));

}  // namespace
