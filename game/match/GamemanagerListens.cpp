// What the director does when the screens below the match tell it something: the roster pauses
// and resumes the fight and, on closing, brings the selected character's fighter; the arena's
// look asks for the fight camera.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/match/Basescript.h"
#include "game/match/Createplayer.h"
#include "game/match/Gamemanager.h"
#include "game/progression/Characterscontainer.h"
#include "game/progression/Database.h"
#include "game/progression/ProgressionNotices.h"

namespace {

// The roster closed with a character selected: that character's fighter is the one shown.
void bringSelectedFighter(Gamemanager& gm) {
    // Copied first: showing or spawning a fighter can add to the director's list.
    const std::vector<kd::Ref<Basescript>> fighters = gm.Allplayers;
    if (Gamemanager::Createplayerindexvalue == Database::Playerselectedindex()) {
        // The selected character's fighter is in the scene: hide the others, keep that one.
        for (const auto& f : fighters) {
            if (!f) continue;
            f->object().setOn(false);
            if (f->Playerindexvalue == Database::Playerselectedindex()) {
                f->object().setOn(true);
                break;
            }
        }
        return;
    }
    if (gm.Player) gm.Player->object().setOn(false);
    for (const auto& f : fighters) {
        if (f && f->Playerindexvalue == Database::Playerselectedindex()) {
            f->object().setOn(true);
            return;
        }
    }
    if (gm.Playercreator) gm.Playercreator->Createplayernow();
}

}  // namespace

void Gamemanager::listenToTheScreens() {
    kd::Notices& notices = engine().notices();
    // The screens addressed the director registered as `Instance`; a later one replaces it.
    notices.listen<RosterOpened>(
        *this,
        [this](RosterOpened& n) {
            if (Instance() != this) return;
            n.roster.Currentgamemanager = this;
            Isgamerunning = false;
        },
        Hearing::Match);
    notices.listen<RosterHidden>(
        *this,
        [this](RosterHidden& n) {
            if (n.roster.Currentgamemanager.get() == this) Isgamerunning = true;
        },
        Hearing::Match);
    notices.listen<RosterChoiceMade>(
        *this,
        [this](RosterChoiceMade&) {
            if (Instance() == this) bringSelectedFighter(*this);
        },
        Hearing::Match);
    notices.listen<FightCameraAsked>(
        *this,
        [this](FightCameraAsked& n) {
            if (Instance() != this || !Cameraaimator) return;
            if (kd::Camera* cam = Cameraaimator->object().findInChildren<kd::Camera>()) n.camera = cam;
        },
        Hearing::Match);
}
