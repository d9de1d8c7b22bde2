#pragma once
// What the result cards offer the player: rules of the game, decided here so
// that the screens built in content/ only show them.

// Every fifth level is a bonus level.
inline constexpr int kBonusEvery = 5;

namespace offers {

// The level-complete card's five-times reward: the prize of a bonus level, offered only when the
// level just won was one (the card has already advanced the level number).
bool Fivetimesreward();
// The fail card's second chance: on bonus levels only (the fallen player of a normal level has no
// health left to resume with).
bool Secondchance();
// Retry shares its row with the skip control: on a bonus level and on every fifth level.
bool Retrysharesrow();

}  // namespace offers
