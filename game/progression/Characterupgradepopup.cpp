/*
 * Picks the reward each time the popup is enabled, then waits for a claim, a video or a dismissal.
 * Claiming and a finished video share Claimbuttonclicked, and each way out ends in
 * continueToNextLevel, which notifies the level-complete screen before hiding the popup.
 */
#include "game/progression/Characterupgradepopup.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/progression/Database.h"
#include "game/services/AdManager.h"

void Characterupgradepopup::onEnabled() {
    instance = this;
    // Stays -1 when every candidate is already unlocked.
    Chartobeunlockedindexvalue = -1;
    for (std::size_t i = 0; i < Checkselectedcharindex.size(); ++i) {
        const int candidate = Checkselectedcharindex[i];
        if (Database::Getcharacterstatus(candidate)) continue;
        Chartobeunlockedindexvalue = candidate;
        // Pictures share the candidates' positions: if 2 is unlocked and 3 is not, i is 1 and the
        // second picture is shown.
        if (Charimg && i < Allcharimgs.size()) Charimg->texture = Allcharimgs[i];
        break;
    }
}

void Characterupgradepopup::onFrame() {
    if (!Isvideowatched) return;
    // Cleared first, so one video claims the reward once.
    Isvideowatched = false;
    Unlockcharacternow();
}

void Characterupgradepopup::continueToNextLevel() {
    // Still active here, so the level-complete screen goes on to the next level.
    if (_levelcompleteref) engine().notices().tell(RewardPopupDone{_levelcompleteref.get()});
    object().setOn(false);
}

void Characterupgradepopup::Claimbuttonclicked() {
    // With nothing left to unlock, the claim stores nothing but still moves on.
    if (Chartobeunlockedindexvalue != -1) {
        Database::Unlockcharacter(Chartobeunlockedindexvalue);
        Database::SetPlayerselectedindex(Chartobeunlockedindexvalue);
    }
    continueToNextLevel();
}

void Characterupgradepopup::Unlockcharacternow() {
    Claimbuttonclicked();
}

void Characterupgradepopup::Watchvideobuttonclicked() {
    // Drops an earlier result, so only a success reported from now on counts.
    Isvideowatched = false;
    if (AdManager* ads = AdManager::Instance()) ads->ShowRewarded(*this);
}

void Characterupgradepopup::Closebuttonclicked() {
    continueToNextLevel();
}

bool Characterupgradepopup::receive(std::string_view op) {
    static const kd::Operation<Characterupgradepopup> ops[] = {
        {"Claimbuttonclicked", &Characterupgradepopup::Claimbuttonclicked},
        {"Watchvideobuttonclicked", &Characterupgradepopup::Watchvideobuttonclicked},
        {"Closebuttonclicked", &Characterupgradepopup::Closebuttonclicked},
        {"WatchVideoSuccess", &Characterupgradepopup::WatchVideoSuccess},
    };
    return kd::dispatch(this, op, ops);
}

void Characterupgradepopup::remapRefs(const kd::RefRemap& m) {
    m(Charimg);
    m(_levelcompleteref);
}
