#include "content/progression/ScreenDetails.h"

#include "content/data/LevelTable.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/interface/UIcontrol.h"
#include "game/progression/Characterupgradepopup.h"
#include "game/progression/Database.h"

namespace kd::content {

void Fivetimesoffer::onEnable() {
    if (offer) offer->setActive((Database::Levelsnumber() - 1) % kBonusEvery == 0);
}

void Bonuslevelonly::onEnable() {
    if (shown) shown->setActive(UIcontrol::Obj && UIcontrol::Obj->Isbonuslevel);
}

void Offeredname::lateUpdate() {
    if (!popup || !label) return;
    const int k = popup->Chartobeunlockedindexvalue - 1;
    label->text = k >= 0 && k < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(k)]
                                                               : std::string("EVERYONE IS IN!");
}

void Offeredname::remapRefs(const RefRemap& m) {
    m(popup);
    m(label);
}

void Replacedpanels::awake() {
    for (auto& p : panels)
        if (p) engine().destroy(*p);
}

void Coinbalance::lateUpdate() {
    if (label) label->text = std::to_string(Database::Totalcoins());
}

}  // namespace kd::content
