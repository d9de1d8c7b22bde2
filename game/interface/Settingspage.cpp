/*
 * Shows the three stored switches and lets the player change them. A change takes one path: the
 * wired call reaches receive, the setter writes the text to Database, and the matching check reads
 * it back, redraws the two faces and has the sound managers look again. Switching the page on runs
 * the same checks, so the faces follow the stored state.
 */
#include "game/interface/Settingspage.h"

#include "engine/core/SceneObject.h"
#include "game/match/Gamemanager.h"
#include "game/progression/Database.h"
#include "game/services/AdManager.h"
#include "game/sound/Gamesoundmanager.h"
#include "game/sound/Menusounds.h"
#include "game/sound/Playersoundmanager.h"

namespace {

// Draws a switch as exactly one of its faces.
void drawSwitch(const kd::Ref<kd::SceneObject>& on, const kd::Ref<kd::SceneObject>& off,
                const std::string& status) {
    // Both faces go off before one comes on, so the two are not on together at any step. Either
    // reference may be empty.
    if (on) on->setOn(false);
    if (off) off->setOn(false);
    const bool isOn = status == "On";
    if (isOn && on) on->setOn(true);
    if (!isOn && off) off->setOn(true);
}

}  // namespace

void Settingspage::onCreated() {
    _instance = this;
}

void Settingspage::onEnabled() {
    CheckMusicstauts();
    CheckSoundstatus();
    CheckVibratestatus();
    // The pause sits here rather than in Open, so it also takes hold when something else switches
    // the page's object on.
    if (Gamemanager* gm = Gamemanager::Instance()) gm->Isgamerunning = false;
}

void Settingspage::Open() {
    object().setOn(true);
}

void Settingspage::Closebuttonfunc() {
    object().setOn(false);
    // Sets back what onEnabled cleared; switching the object off does not do this by itself.
    if (Gamemanager* gm = Gamemanager::Instance()) gm->Isgamerunning = true;
}

void Settingspage::Enablemusic(const std::string& status) {
    // Stored first, because the check that follows draws from Database and not from `status`.
    Database::SetGetMusictatus(status);
    CheckMusicstauts();
}

void Settingspage::EnableSound(const std::string& status) {
    Database::SetGetSoundstatus(status);
    CheckSoundstatus();
}

void Settingspage::EnablVibration(const std::string& status) {
    Database::SetGetVibratestauts(status);
    CheckVibratestatus();
}

void Settingspage::CheckMusicstauts() {
    drawSwitch(Musiconbutton, Musicoffbutton, Database::GetMusictatus());
    // Two managers may be playing the music, so whichever exists is told.
    if (Gamesoundmanager* sm = Gamesoundmanager::Instance()) sm->checkbgsoundstatus();
    if (Menusounds* menu = Menusounds::Instance()) menu->checkbgsoundstatus();
}

void Settingspage::CheckSoundstatus() {
    drawSwitch(Soundsonbutton, Soundsoffbutton, Database::GetSoundstatus());
    if (Playersoundmanager* sm = Playersoundmanager::Instance()) sm->checkbgsoundstatus();
}

void Settingspage::CheckVibratestatus() {
    drawSwitch(Vibrateonbutton, Vibrateoffbutton, Database::GetVibratestauts());
}

void Settingspage::Rateclicked() {
    if (AdManager* ads = AdManager::Instance()) ads->RateUS();
}

// The page has no policy to show yet; the button is there for the layout.
void Settingspage::Privatepolicyclicked() {}

bool Settingspage::receive(std::string_view op) {
    // A switch face passes its text in brackets: "Enablemusic(On)".
    const auto open = op.find('(');
    // Finding a bracket proves that `op` is not empty, which back() needs. "EnableSound(Off)" has
    // its bracket at 11 and 16 characters, so the text starts at 12 and is 16 - 11 - 2 = 3 long.
    if (open != std::string_view::npos && op.back() == ')') {
        const std::string_view name = op.substr(0, open);
        const std::string status(op.substr(open + 1, op.size() - open - 2));
        if (name == "Enablemusic") return Enablemusic(status), true;
        if (name == "EnableSound") return EnableSound(status), true;
        if (name == "EnablVibration") return EnablVibration(status), true;
        // A bracketed call with another name stops here and is not tried against the table below.
        return false;
    }
    static const kd::Operation<Settingspage> ops[] = {
        {"Open", &Settingspage::Open},
        {"Closebuttonfunc", &Settingspage::Closebuttonfunc},
        {"CheckMusicstauts", &Settingspage::CheckMusicstauts},
        {"CheckSoundstatus", &Settingspage::CheckSoundstatus},
        {"CheckVibratestatus", &Settingspage::CheckVibratestatus},
        {"Rateclicked", &Settingspage::Rateclicked},
        {"Privatepolicyclicked", &Settingspage::Privatepolicyclicked},
    };
    return kd::dispatch(this, op, ops);
}

void Settingspage::remapRefs(const kd::RefRemap& m) {
    m(Soundsonbutton);
    m(Soundsoffbutton);
    m(Musiconbutton);
    m(Musicoffbutton);
    m(Vibrateonbutton);
    m(Vibrateoffbutton);
}
