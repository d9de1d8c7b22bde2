#include "content/interface/Bonusbanner.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/interface/UIcontrol.h"

namespace kd::content {

void Bonusbanner::onFirstFrame() {
    t_ = 0.0f;
    pose();
}

void Bonusbanner::onFrame() {
    t_ += engine().clock().frameSeconds();
    pose();
}

void Bonusbanner::pose() {
    const bool bonus = ui && ui->Isbonuslevel;
    if (tag && tag->isOn() != bonus) tag->setOn(bonus);
    const bool show = bonus && t_ >= from && t_ < to;
    if (banner && banner->isOn() != show) banner->setOn(show);
    if (!show || !banner) return;
    // The kick budget as it stands when the banner comes.
    if (budget && kicks_ == 0) {
        kicks_ = ui->Checknoofavialblekicks();
        budget->text = "BREAK IT WITH " + std::to_string(kicks_) + (kicks_ == 1 ? " KICK" : " KICKS");
    }
    // Unfolds for a quarter of a second, folds for the last quarter.
    const float open = std::clamp(std::min(t_ - from, to - t_) / 0.25f, 0.0f, 1.0f);
    banner->transform().setScaleInParent(glm::vec3(1.0f, open, 1.0f));
}

void Bonusbanner::remapRefs(const RefRemap& m) {
    m(ui);
    m(banner);
    m(budget);
    m(tag);
}

}  // namespace kd::content
