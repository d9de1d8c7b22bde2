#include "game/progression/Characterscontainer.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiHitTester.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"
#include "game/progression/Characterunlock.h"
#include "game/progression/Createplayer.h"
#include "game/progression/Database.h"
#include "game/sound/Gamesoundmanager.h"

void Characterscontainer::onCreated() {
    _instance = this;
    // The panel starts active so that it registers with the scene; it waits hidden until opened.
    object().setOn(false);
}

void Characterscontainer::onEnabled() {
    if (Gamemanager* gm = Gamemanager::Instance()) {
        Currentgamemanager = gm;
        gm->Isgamerunning = false;
    }
    Gamemanager::Inputrestricted = true;
    if (Gamesoundmanager* sm = Gamesoundmanager::Instance()) Currentgamesoundmanager = sm;
    Setcanvasstatus(true);
}

void Characterscontainer::onDisabled() {
    Setcanvasstatus(false);
    if (Currentgamemanager) Currentgamemanager->Isgamerunning = true;
}

void Characterscontainer::Setcanvasstatus(bool Status) {
    if (Upgradecanvas) Upgradecanvas->setEnabled(Status);
    if (Upgradecanvasraycaster) Upgradecanvasraycaster->setEnabled(Status);
    if (Upgradecanvasscaler) Upgradecanvasscaler->setEnabled(Status);
}

void Characterscontainer::Showupgrade() {
    object().setOn(true);
}

void Characterscontainer::Showselectedchar(int indexvalue) {
    for (auto& model : Allcharacters)
        if (model) model->setOn(false);
    const int k = indexvalue - 1;
    if (k >= 0 && k < static_cast<int>(Allcharacters.size()) && Allcharacters[static_cast<std::size_t>(k)])
        Allcharacters[static_cast<std::size_t>(k)]->setOn(true);
}

void Characterscontainer::Closebuttonfunc() {
    if (Gamemanager* gm = Gamemanager::Instance()) {
        // Copied first: showing or spawning a fighter can add to the director's list.
        const std::vector<kd::Ref<Basescript>> fighters = gm->Allplayers;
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
        } else {
            if (gm->Player) gm->Player->object().setOn(false);
            bool shown = false;
            for (const auto& f : fighters) {
                if (f && f->Playerindexvalue == Database::Playerselectedindex()) {
                    f->object().setOn(true);
                    shown = true;
                    break;
                }
            }
            if (!shown && gm->Playercreator) gm->Playercreator->Createplayernow();
        }
    }
    Closeupgrade();
}

void Characterscontainer::Closeupgrade() {
    object().setOn(false);
    Gamemanager::Inputrestricted = false;
    if (Currentgamesoundmanager) Currentgamesoundmanager->Playingameclapsound(false);
}

void Characterscontainer::Selectbuttonclicked() {
    if (Currentcharacterref) Currentcharacterref->Selectbuttonfunction();
    Closebuttonfunc();
}

void Characterscontainer::Watchvideobuttonclicked() {
    if (Currentcharacterref) Currentcharacterref->Unlockcharacter();
}

bool Characterscontainer::receive(std::string_view op) {
    static const kd::Operation<Characterscontainer> ops[] = {
        {"Showupgrade", &Characterscontainer::Showupgrade},
        {"Closebuttonfunc", &Characterscontainer::Closebuttonfunc},
        {"Closeupgrade", &Characterscontainer::Closeupgrade},
        {"Selectbuttonclicked", &Characterscontainer::Selectbuttonclicked},
        {"Watchvideobuttonclicked", &Characterscontainer::Watchvideobuttonclicked},
    };
    return kd::dispatch(this, op, ops);
}

void Characterscontainer::remapRefs(const kd::RefRemap& m) {
    m(Allcharacters);
    m(Upgradecanvas);
    m(Upgradecanvasscaler);
    m(Upgradecanvasraycaster);
    m(Currentcharacterref);
}
