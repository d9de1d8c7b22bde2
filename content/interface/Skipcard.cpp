/*
 * Picks the skip control's spot afresh each frame from what is showing, and lays it out again only
 * when that choice differs from the one remembered in where_.
 */
#include "content/interface/Skipcard.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "game/interface/UIcontrol.h"
#include "game/match/Gamemanager.h"

namespace kd::content {

void Skipcard::onAfterFrame() {
    SceneObject* skip = ui ? ui->Bonuslevelnextbutton.get() : nullptr;
    if (!skip) return;
    const bool up = skip->activeInTree();
    const bool card = ui->Lfset && ui->Lfset->activeInTree();
    // The card's place is also where it rests while hidden, so it is there when the card brings it.
    const Where want = !up || card ? Where::Card : (Gamemanager::Stopchecking ? Where::Panel : Where::Corner);
    // Comes before the early return, so the panel is corrected even while the spot is unchanged.
    if (panel && panel->isOn() != (want == Where::Panel)) panel->setOn(want == Where::Panel);
    // where_ starts as Card, so a first choice of Card places nothing: the control must already
    // stand at onCard.
    if (want == where_) return;
    where_ = want;
    put(*skip, want == Where::Card ? onCard : (want == Where::Panel ? onPanel : inCorner));
}

void Skipcard::put(SceneObject& skip, const Place& p) {
    UiRect& rect = uiRect(skip);
    rect.place(p.anchor, p.offset, size);
    rect.placeUpright(p.uprightAnchor, p.uprightOffset, size, p.uprightScale);
}

void Skipcard::remapRefs(const RefRemap& m) {
    m(ui);
    m(panel);
}

}  // namespace kd::content
