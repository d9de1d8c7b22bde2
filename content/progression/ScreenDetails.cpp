/*
 * Keeps parts of the screens in step with values decided elsewhere. Buttons are shown and placed
 * each time their card is enabled, while the name and the coin balance are written again after
 * every frame, so no one has to announce a change. References that are empty are passed over.
 */
#include "content/progression/ScreenDetails.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/interface/UIcontrol.h"
#include "game/progression/Characterupgradepopup.h"
#include "game/progression/Database.h"
#include "game/progression/Offers.h"

namespace kd::content {

void Fivetimesoffer::onEnabled() {
    const bool afterBonus = offers::Fivetimesreward();
    if (offer) offer->setOn(afterBonus);
    if (video) {
        glm::vec3 at = video->transform().positionInParent();
        at.x = afterBonus ? sharedRowX : 0.0f;
        video->transform().setPositionInParent(at);
    }
}

void Failcontrols::onEnabled() {
    if (extraChance) extraChance->setOn(offers::Secondchance());
    if (retry && skip) {
        const bool shared = offers::Retrysharesrow();
        glm::vec3 at = retry->transform().positionInParent();
        // Mirrors the skip control: with skipAt at (120, -159) Retry goes to (-120, -159), or to
        // (0, -159) when it has the row alone.
        at.x = shared ? -skipAt.x : 0.0f;
        at.y = skipAt.y;
        retry->transform().setPositionInParent(at);
    }
}

void Offeredname::onAfterFrame() {
    if (!popup || !label) return;
    // Number 3 reads names[2]; 0 or a number past the list gives the closing text.
    const int k = popup->Chartobeunlockedindexvalue - 1;
    label->text = k >= 0 && k < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(k)]
                                                               : std::string("EVERYONE IS IN!");
}

void Offeredname::remapRefs(const RefRemap& m) {
    m(popup);
    m(label);
}

void Replacedpanels::onCreated() {
    for (auto& p : panels)
        if (p) engine().destroy(*p);
}

void Coinbalance::onAfterFrame() {
    if (label) label->text = std::to_string(Database::Totalcoins());
}

}  // namespace kd::content
