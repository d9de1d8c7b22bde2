// What the in-match interface does when the match and the screens below it tell it something.
// Each acts only when this is the interface the teller meant: the fight's notices mean the
// director's `_UIcontrolref` (or, before the director took one, the registered `Obj`); the
// meter's mean the director's `_UIcontrolref` alone; the screens' mean `Obj`.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/UIcontrol.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"
#include "game/match/MatchNotices.h"
#include "game/match/Meterpinscript.h"
#include "game/progression/ProgressionNotices.h"

namespace {

// The interface the fighters reach: the director's reference, or the registration while the
// director has none yet.
const UIcontrol* fightersInterface(const Gamemanager* gm) {
    if (gm && gm->_UIcontrolref) return gm->_UIcontrolref.get();
    return UIcontrol::Obj.get();
}

bool metersInterface(const Gamemanager* gm, const UIcontrol* ui) {
    return gm && gm->_UIcontrolref.get() == ui;
}

}  // namespace

void UIcontrol::listenToTheGame() {
    kd::Notices& notices = engine().notices();
    const int rank = Hearing::Interface;

    notices.listen<DirectorStarted>(
        *this,
        [this](DirectorStarted& n) {
            if (Obj.get() == this) n.director._UIcontrolref = this;
        },
        rank);
    notices.listen<MeterStarted>(
        *this,
        [this](MeterStarted& n) {
            if (Obj.get() == this && n.meter.Metercanvas) n.meter.Metercanvas->camera = UIcamera;
        },
        rank);
    notices.listen<TurnStarted>(
        *this,
        [this](TurnStarted& n) {
            if (n.player && metersInterface(n.director, this)) {
                Enablepowebutton();
                Showincreasepowerbuttons();
            } else if (!n.player && fightersInterface(n.director) == this) {
                EnablepoweDefensebutton();
            }
        },
        rank);
    notices.listen<KickFired>(
        *this,
        [this](KickFired& n) {
            if (n.player && metersInterface(n.director, this)) {
                Disableincreasebuttons();
                if (Isbonuslevel) Enablenoofavailablekicksstrip();
            } else if (!n.player && fightersInterface(n.director) == this) {
                Disableincreasebuttons();
            }
        },
        rank);
    notices.listen<MeterKickCounted>(
        *this,
        [this](MeterKickCounted& n) {
            if (metersInterface(n.director, this) && Isbonuslevel)
                SetChecknoofavialblekicks(Checknoofavialblekicks() - 1);
        },
        rank);
    notices.listen<FighterShown>(
        *this,
        [this](FighterShown& n) {
            // The fighter shows its health on the label once it hears that the interface was here.
            if (fightersInterface(n.director) != this) return;
            n.heard = true;
            n.fighter.Healthfillimg = n.opponent ? AIplayerhealthbar : Playerhealthbar;
            n.fighter.Healthvaluetext = n.opponent ? AIplayerheathtext : Playerhealthtext;
            const kd::Ref<kd::Image>& picture = n.opponent ? AIplayerpicture : Playerpicture;
            if (picture) picture->picture = n.fighter.Playeravatar;
        },
        rank);
    notices.listen<BonusTargetShown>(
        *this,
        [this](BonusTargetShown& n) {
            if (fightersInterface(n.director) != this) return;
            Isbonuslevel = true;
            if (Leftset) Leftset->setOn(false);
            if (Powerdefensebutton) Powerdefensebutton->transform().setScaleInParent(glm::vec3(0.0f));
        },
        rank);
    notices.listen<HealthChanged>(
        *this,
        [this](HealthChanged& n) {
            if (fightersInterface(n.director) != this) return;
            if (n.opponent)
                CheckAIPlayerhealthbar(n.fill, n.damage);
            else
                CheckPlayerhealthbar(n.fill, n.damage);
        },
        rank);
    notices.listen<FighterDown>(
        *this,
        [this](FighterDown& n) {
            if (fightersInterface(n.director) != this) return;
            HideplayersHealthsetups();
            if (n.bonusTarget && Bounsulevelstrip) Bounsulevelstrip->setOn(false);
        },
        rank);

    // The result screens.
    notices.listen<NextLevelAsked>(
        *this,
        [this](NextLevelAsked&) {
            if (Obj.get() == this) Nextbuttonclicked(false);
        },
        rank);
    notices.listen<RetryAsked>(
        *this,
        [this](RetryAsked&) {
            if (Obj.get() == this) Retrybuttonclicked();
        },
        rank);
    notices.listen<ResumeAsked>(
        *this,
        [this](ResumeAsked&) {
            if (Obj.get() == this) Resetplayer();
        },
        rank);
    notices.listen<BonusLevelAsked>(
        *this,
        [this](BonusLevelAsked& n) {
            if (Obj.get() == this) n.bonus = Isbonuslevel;
        },
        rank);
}
