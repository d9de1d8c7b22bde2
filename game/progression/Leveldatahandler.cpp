/*
 * Fetches the current level's row and the selected character's record, falling back to a default
 * record with an error line when there is none.
 */
#include "game/progression/Leveldatahandler.h"

#include <string>

#include "engine/log/Log.h"
#include "game/progression/Database.h"

Levelinfo Leveldatahandler::currentRow() const {
    if (!AILeveldatacontainer) {
        kd::log::error("The level data handler has no level table");
        return Levelinfo{};
    }
    // Level numbers start at 1 and rows at 0, so level 1 reads row 0.
    return AILeveldatacontainer->Row(Database::Levelsnumber() - 1);
}

PlayerInfo Leveldatahandler::currentPlayer() const {
    const int k = Database::Playerselectedindex() - 1;
    if (!Allplayerdatacontainer || k < 0 ||
        k >= static_cast<int>(Allplayerdatacontainer->Allplayersinfo.size())) {
        kd::log::error("No character record " + std::to_string(k + 1));
        return PlayerInfo{};
    }
    return Allplayerdatacontainer->Allplayersinfo[static_cast<std::size_t>(k)];
}
