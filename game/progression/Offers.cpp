#include "game/progression/Offers.h"

#include "game/interface/UIcontrol.h"
#include "game/progression/Database.h"

namespace offers {

bool Fivetimesreward() {
    return (Database::Levelsnumber() - 1) % kBonusEvery == 0;
}

bool Secondchance() {
    return UIcontrol::Obj && UIcontrol::Obj->Isbonuslevel;
}

bool Retrysharesrow() {
    return Secondchance() || Database::Levelsnumber() % kBonusEvery == 0;
}

bool Pickfighter(int character) {
    // The stored roster has a flag per fighter; one outside it is not asked for (that would log).
    const int fighters = static_cast<int>(Database::GetAllcharacters().size());
    if (character < 1 || character > fighters || !Database::Getcharacterstatus(character)) return false;
    Database::SetPlayerselectedindex(character);
    return true;
}

}  // namespace offers
