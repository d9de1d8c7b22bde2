/*
 * Opens and closes the roster by switching its own object on and off, with the canvas parts
 * following in the enable and disable handlers. Notices tell the director, the sound manager and
 * the entries what happened, so the panel calls none of them directly. Inputrestricted is shared
 * with the rest of the match: it is set on opening and cleared in Closeupgrade.
 */
#include "game/progression/Characterscontainer.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiHitTester.h"
#include "game/progression/Matchflags.h"
#include "game/progression/ProgressionNotices.h"

void Characterscontainer::onCreated() {
    _instance = this;
    // The panel starts active so that it registers with the scene; it waits hidden until opened.
    object().setOn(false);
}

void Characterscontainer::onEnabled() {
    // The director pauses the fight and becomes Currentgamemanager; then, taps are refused; then
    // the game sound manager becomes Currentgamesoundmanager.
    Matchflags::Inputrestricted = true;
    engine().notices().tell(RosterOpened{*this});
    Setcanvasstatus(true);
}

void Characterscontainer::onDisabled() {
    Setcanvasstatus(false);
    engine().notices().tell(RosterHidden{*this});  // Currentgamemanager runs the fight again
}

void Characterscontainer::Setcanvasstatus(bool Status) {
    if (Upgradecanvas) Upgradecanvas->setEnabled(Status);
    if (Upgradecanvasraycaster) Upgradecanvasraycaster->setEnabled(Status);
    if (Upgradecanvasscaler) Upgradecanvasscaler->setEnabled(Status);
}

void Characterscontainer::Showupgrade() {
    object().setOn(true);
}

// Hides every model first, so at most one is showing. Characters count from 1: character 3 is
// element 2, while 0 gives -1 and leaves them all hidden.
void Characterscontainer::Showselectedchar(int indexvalue) {
    for (auto& model : Allcharacters)
        if (model) model->setOn(false);
    const int k = indexvalue - 1;
    if (k >= 0 && k < static_cast<int>(Allcharacters.size()) && Allcharacters[static_cast<std::size_t>(k)])
        Allcharacters[static_cast<std::size_t>(k)]->setOn(true);
}

void Characterscontainer::Closebuttonfunc() {
    engine().notices().tell(RosterChoiceMade{});  // the director shows or spawns the chosen fighter
    Closeupgrade();
}

// The only place here that clears Inputrestricted. Switching the object off by another route would
// leave taps refused.
void Characterscontainer::Closeupgrade() {
    object().setOn(false);
    Matchflags::Inputrestricted = false;
    engine().notices().tell(RosterClosed{*this});  // Currentgamesoundmanager claps
}

// The entry stores its character as the selected one before the closing notice goes out, so the
// director acts on the new choice. With no current entry the roster simply closes.
void Characterscontainer::Selectbuttonclicked() {
    if (Currentcharacterref) engine().notices().tell(RosterEntryPressed{Currentcharacterref.get(), true});
    Closebuttonfunc();
}

// Does not close the roster, since the entry still has to show the result of the video.
void Characterscontainer::Watchvideobuttonclicked() {
    if (Currentcharacterref) engine().notices().tell(RosterEntryPressed{Currentcharacterref.get(), false});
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
