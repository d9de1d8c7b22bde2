/*
 * Decides what one roster entry offers and carries out its unlocking, with the lasting state kept
 * in Database. Checkcharacterstatus makes the entry current in the roster and shows the controls
 * that fit its state. Coins unlock at once, whereas a video only raises a flag that onFrame picks
 * up and counts. Both ways end in Characterunlocked, which also selects the character.
 */
#include "game/progression/Characterunlock.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/Characterscontainer.h"
#include "game/progression/Database.h"
#include "game/services/AdManager.h"

namespace {
void show(const kd::Ref<kd::SceneObject>& o, bool on) {
    if (o) o->setOn(on);
}
}  // namespace

void Characterunlock::onCreated() {
    // The roster's Select and Watch-video buttons act on the entry it made current.
    engine().notices().listen<RosterEntryPressed>(*this, [this](RosterEntryPressed& n) {
        // Every entry listens for the same notice, so each must ignore presses meant for another.
        if (n.entry != this) return;
        if (n.select)
            Selectbuttonfunction();
        else
            Unlockcharacter();
    });
}

void Characterunlock::onEnabled() {
    if (Currentcharicon) Currentcharicon->texture = currentcharavatar;
    // A stored count of zero is taken as not yet set and filled with the number of videos
    // required. The unlocked state is stored separately, so refilling the count does not lock a
    // character again.
    if (Database::Getcharactervideostatus(Characterindexvalue) == 0)
        Database::Assignwatchvideovalue(Characterindexvalue, Noofvideostounlock);
    // Only the entry of the stored selection opens itself, so the roster starts on that character.
    if (Characterindexvalue == Database::Playerselectedindex()) Checkcharacterstatus();
}

void Characterunlock::onFrame() {
    if (!Iswatchvideoseen) return;
    // Cleared before counting, so one finished video counts once.
    Iswatchvideoseen = false;
    Database::Addwatchvideovalue(Characterindexvalue);
    if (Database::Getcharactervideostatus(Characterindexvalue) <= 0)
        Characterunlocked();
    else
        Checkcharacterstatus();
}

void Characterunlock::Checkcharacterstatus() {
    // From here on the roster's Select and Watch-video buttons act on this entry, even if its
    // character is still locked.
    if (currentcharactercontainer) currentcharactercontainer->Currentcharacterref = this;
    show(Selectbuttonobj, false);
    show(Watchvideobuttonobj, false);
    if (Database::Getcharacterstatus(Characterindexvalue)) {
        show(Selectbuttonobj, true);
        Selectbuttonfunction();
    } else if (currentcharacterunlock == Unlocktype::Puchasewithcoins) {
        show(Purchasesetup, true);
    } else {
        show(Watchvideobuttonobj, true);
        // The number of videos still to watch: 3 gives "WATCH 3 ADS TO UNLOCK", while 1 gets its
        // own singular wording in a smaller font.
        const int left = Database::Getcharactervideostatus(Characterindexvalue);
        if (Watchvideotext) {
            if (left == 1) {
                Watchvideotext->fontSize = 35.0f;
                Watchvideotext->text = "WATCH AN AD TO UNLOCK";
            } else {
                Watchvideotext->fontSize = 45.0f;
                Watchvideotext->text = "    WATCH " + std::to_string(left) + " ADS TO UNLOCK";
            }
        }
    }
    // Runs for locked characters too, so they can be looked at without being selected.
    if (currentcharactercontainer) currentcharactercontainer->Showselectedchar(Characterindexvalue);
}

void Characterunlock::Unlockcharacter() {
    if (!Isavailable) return;
    Iswatchvideoseen = false;
    // Leaves before any payment, so pressing again on an unlocked character costs no coins.
    if (Database::Getcharacterstatus(Characterindexvalue)) return;
    if (currentcharacterunlock == Unlocktype::Puchasewithcoins) {
        if (!Database::Checkavailabiltyofcoins(Priceofcharacter)) {
            kd::log::info("Cash unavailable");
            return;
        }
        Database::Unlockcharacter(Characterindexvalue);
        // With 800 coins and a price of 500, 300 remain.
        Database::SetTotalcoins(Database::Totalcoins() - Priceofcharacter);
        Characterunlocked();
        return;
    }
    if (AdManager* ads = AdManager::Instance()) {
        // Nothing is unlocked here. WatchVideoSuccess sets Iswatchvideoseen, and the next onFrame
        // counts the video and unlocks the character or updates the label.
        ads->ShowRewarded(*this);
        instance = this;
    }
}

void Characterunlock::Selectbuttonfunction() {
    Database::SetPlayerselectedindex(Characterindexvalue);
    if (currentcharactercontainer) currentcharactercontainer->Showselectedchar(Characterindexvalue);
}

// Stores the unlock, swaps the purchase and video controls for Select, and makes the character the
// selected one without a further press.
void Characterunlock::Characterunlocked() {
    Database::Unlockcharacter(Characterindexvalue);
    show(Selectbuttonobj, true);
    show(Watchvideobuttonobj, false);
    show(Purchasesetup, false);
    show(Watchvideosetup, false);
    Database::SetPlayerselectedindex(Characterindexvalue);
    if (currentcharactercontainer) currentcharactercontainer->Showselectedchar(Characterindexvalue);
}

bool Characterunlock::receive(std::string_view op) {
    static const kd::Operation<Characterunlock> ops[] = {
        {"Checkcharacterstatus", &Characterunlock::Checkcharacterstatus},
        {"Unlockcharacter", &Characterunlock::Unlockcharacter},
        {"Selectbuttonfunction", &Characterunlock::Selectbuttonfunction},
        {"WatchVideoSuccess", &Characterunlock::WatchVideoSuccess},
    };
    return kd::dispatch(this, op, ops);
}

void Characterunlock::remapRefs(const kd::RefRemap& m) {
    m(Currentcharicon);
    m(Charpricetext);
    m(Purchasesetup);
    m(Watchvideosetup);
    m(currentcharactercontainer);
    m(Selectbuttonobj);
    m(Watchvideobuttonobj);
    m(Watchvideotext);
}
