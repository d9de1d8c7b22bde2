/*
 * Keeps the roster screen in step with the game's progression by polling: after a frame, tiles and
 * the info text read the database and the container's current entry again and rewrite their looks,
 * so no change has to be announced to them. Tiles and info only display; buying and selecting
 * happen elsewhere. The switch ties the showroom and the other root canvases to the roster's own
 * enabling and disabling.
 */
#include "content/roster/RosterDetails.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/progression/Characterscontainer.h"
#include "game/progression/Characterunlock.h"
#include "game/progression/Database.h"

namespace kd::content {

void Rostertile::onAfterFrame() {
    if (!entry) return;
    const int index = entry->Characterindexvalue;
    const bool unlocked = Database::Getcharacterstatus(index);
    // Looked at and chosen are separate states: the frame follows the container's current entry,
    // the ring follows the selected index saved in the database.
    const bool current = roster && roster->Currentcharacterref == entry.get();
    if (lockedLook) lockedLook->setOn(!unlocked);
    if (chosenRing) chosenRing->setOn(unlocked && Database::Playerselectedindex() == index);
    if (frame)
        frame->outlineColor =
            current ? glm::vec4(1.0f, 0.85f, 0.2f, 1.0f) : glm::vec4(0.07f, 0.07f, 0.13f, 1.0f);
    if (frame) frame->outlineWidth = current ? 7.0f : 4.0f;
    // One badge serves both kinds of unlock: a coin character shows its price, any other the video
    // count from the database, and only a coin price can turn red.
    const bool coins = entry->currentcharacterunlock == Characterunlock::Unlocktype::Puchasewithcoins;
    if (price) {
        price->text = coins ? std::to_string(entry->Priceofcharacter)
                            : std::to_string(Database::Getcharactervideostatus(index));
        // Red when the balance does not reach the price.
        price->color = coins && !Database::Checkavailabiltyofcoins(entry->Priceofcharacter)
                           ? glm::vec4(1.0f, 0.45f, 0.4f, 1.0f)
                           : glm::vec4(1.0f, 0.85f, 0.2f, 1.0f);
    }
    // One buy control at a time: the one of the entry looked at, while it is still locked.
    if (purchase && !(current && !unlocked)) purchase->setOn(false);
    // The purchase refs are set for coin characters only, so on a video character's tile they stay
    // empty and these steps are skipped.
    if (purchasePrice) purchasePrice->text = std::to_string(entry->Priceofcharacter);
    // The buy control looks as it answers: grey while the balance does not reach the price (a
    // press then buys nothing), its own colour once it does.
    if (purchaseFace) {
        const bool affordable = Database::Checkavailabiltyofcoins(entry->Priceofcharacter);
        purchaseFace->color = affordable ? purchaseColour : glm::vec4(0.50f, 0.52f, 0.58f, 1.0f);
        if (purchasePrice)
            purchasePrice->color =
                affordable ? glm::vec4(1.0f, 0.85f, 0.2f, 1.0f) : glm::vec4(0.85f, 0.86f, 0.9f, 1.0f);
    }
}

// Every Ref of the tile is listed here; a new one has to be added as well.
void Rostertile::remapRefs(const RefRemap& m) {
    m(entry);
    m(roster);
    m(lockedLook);
    m(chosenRing);
    m(frame);
    m(purchaseFace);
    m(price);
    m(purchase);
    m(purchasePrice);
}

void Rosterinfo::onAfterFrame() {
    if (!roster || !roster->Currentcharacterref) return;
    // Character indices start at 1 and the list at 0, so index 3 reads element 2. An index of 0
    // gives -1 and leaves the texts as they were.
    const int k = roster->Currentcharacterref->Characterindexvalue - 1;
    if (k < 0 || k >= static_cast<int>(characters.size())) return;
    const Character& c = characters[static_cast<std::size_t>(k)];
    if (name) name->text = c.name;
    if (kind) kind->text = c.kind;
    if (figures)
        figures->text = "HEALTH " + std::to_string(c.health) + "    POWER " + std::to_string(c.power);
}

void Rosterinfo::remapRefs(const RefRemap& m) {
    m(roster);
    m(name);
    m(kind);
    m(figures);
}

void Showroomswitch::onEnabled() {
    if (showroom) showroom->setOn(true);
    putAway_.clear();
    putAwayOthers();
}

// The roster's own root canvas is left out, or the screen would switch itself off.
void Showroomswitch::putAwayOthers() {
    Canvas* mine = rootCanvasOf(object());
    for (Canvas* c : rootCanvases(engine()))
        if (c != mine) {
            c->setEnabled(false);
            // Remembered so that closing the roster turns back on just the canvases put away here.
            putAway_.emplace_back(c);
        }
}

void Showroomswitch::onDisabled() {
    if (showroom) showroom->setOn(false);
    // An empty ref is passed over, so a canvas that no longer exists does not stop the others from
    // coming back.
    for (auto& c : putAway_)
        if (c) c->setEnabled(true);
    putAway_.clear();
}

}  // namespace kd::content
