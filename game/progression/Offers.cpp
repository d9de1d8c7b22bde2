/*
 * Derives each offer from the stored level number and the interface's bonus flag, which counts as
 * false without an interface.
 */
#include "game/progression/Offers.h"

#include "game/interface/UIcontrol.h"
#include "game/progression/Database.h"

namespace offers {

bool Fivetimesreward() {
    // After winning level 5 the stored number is 6, and (6 - 1) % 5 is 0.
    return (Database::Levelsnumber() - 1) % kBonusEvery == 0;
}

bool Secondchance() {
    return UIcontrol::Obj && UIcontrol::Obj->Isbonuslevel;
}

bool Retrysharesrow() {
    return Secondchance() || Database::Levelsnumber() % kBonusEvery == 0;
}

}  // namespace offers
