#include "content/progression/ScreenDetails.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/interface/UIcontrol.h"
#include "game/progression/Characterupgradepopup.h"
#include "game/progression/Database.h"
#include "game/progression/Offers.h"

namespace kd::content {

void Fivetimesoffer::onEnable() {
    const bool afterBonus = offers::Fivetimesreward();
    if (offer) offer->setActive(afterBonus);
    if (video) {
        glm::vec3 at = video->transform().localPosition();
        at.x = afterBonus ? sharedRowX : 0.0f;
        video->transform().setLocalPosition(at);
    }
}

void Failcontrols::onEnable() {
    if (extraChance) extraChance->setActive(offers::Secondchance());
    if (retry && skip) {
        const bool shared = offers::Retrysharesrow();
        glm::vec3 at = retry->transform().localPosition();
        at.x = shared ? -skipAt.x : 0.0f;
        at.y = skipAt.y;
        retry->transform().setLocalPosition(at);
    }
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
