#include "game/progression/Dummylevelselection.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/progression/Database.h"

void Dummylevelselection::Selectlevel(int number) {
    if (Loadingset) Loadingset->setOn(true);
    engine().changeScene("Theme" + std::to_string(Database::Getthemenumber()));
}

bool Dummylevelselection::receive(std::string_view op) {
    // A control passes its number in brackets, "Selectlevel(3)"; any number enters the same arena.
    if (op == "Selectlevel" || (op.starts_with("Selectlevel(") && op.ends_with(")"))) {
        Selectlevel(0);
        return true;
    }
    return false;
}
