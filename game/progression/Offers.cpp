/*
 * Decides the result cards' extras from the stored level number and from a question put to the
 * notice listeners.
 */
#include "game/progression/Offers.h"

#include "engine/core/Engine.h"
#include "game/progression/Database.h"
#include "game/progression/ProgressionNotices.h"

namespace offers {

bool Fivetimesreward() {
    // After level 5 is won the stored number is 6, and (6 - 1) % 5 is 0.
    return (Database::Levelsnumber() - 1) % kBonusEvery == 0;
}

bool Secondchance() {
    kd::Engine* engine = kd::Engine::running();
    if (!engine) return false;
    // Starts as false, so without a listener the answer is no.
    BonusLevelAsked asked;
    engine->notices().tell(asked);  // the interface knows
    return asked.bonus;
}

bool Retrysharesrow() {
    return Secondchance() || Database::Levelsnumber() % kBonusEvery == 0;
}

}  // namespace offers
