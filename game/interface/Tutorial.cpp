/*
 * Runs one upgrade lesson per match on the levels that have one. The first frame decides from the
 * level and the stored status whether to start; Checknow then darkens the screen and leaves one
 * button; the PurchaseMade notice ends the lesson and stores the new status. Input stays
 * restricted from the start of the lesson until endLesson.
 */
#include "game/interface/Tutorial.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/interface/InterfaceNotices.h"
#include "game/interface/UIcontrol.h"
#include "game/match/Gamemanager.h"
#include "game/progression/Database.h"

namespace {

constexpr int kUpgradePriceStep = Database::Upgradepricestep;

bool healthLessonLevel(int level) {
    return level == 2 || level == 8;
}
bool powerLessonLevel(int level) {
    return level == 3 || level == 6;
}

void show(const kd::Ref<kd::SceneObject>& o, bool on) {
    if (o) o->setOn(on);
}
void showButton(const kd::Ref<kd::Button>& b, bool on) {
    if (b) b->object().setOn(on);
}

}  // namespace

void Tutorial::onCreated() {
    const int level = Database::Levelsnumber();
    // On other levels the instance is not registered, and the listener below then ignores
    // purchases.
    if (healthLessonLevel(level) || powerLessonLevel(level)) _instance = this;
    // The interface tells of the purchases; the registered lesson ends with the one it taught.
    engine().notices().listen<PurchaseMade>(*this, [this](PurchaseMade& n) {
        if (Instance() != this) return;
        if (n.kind == PurchaseMade::Kind::Health)
            Healthupgradepurchased();
        else
            Powerupgradepurchased();
    });
}

void Tutorial::onFirstFrame() {
    show(Blackimg, false);
    show(Healthupgradeset, false);
    show(Powerupgradeset, false);
    const int level = Database::Levelsnumber();
    // One stored status serves two levels. Health runs on level 2 unless the status is "true", and
    // finishing it stores "true"; that opens the lesson on level 8, which stores "false" when
    // done. Power does the same with levels 3 and 6.
    switch (level) {
        case 2:
            if (Database::Gethealthtutorialstatus() != "true") startLesson();
            break;
        case 3:
            if (Database::Getpowertutorialstatus() != "true") startLesson();
            break;
        case 8:
            if (Database::Gethealthtutorialstatus() == "true") startLesson();
            break;
        case 6:
            if (Database::Getpowertutorialstatus() == "true") startLesson();
            break;
        default:
            object().removeComponent(*this);
            break;
    }
}

void Tutorial::startLesson() {
    // At the first frame, so after the director's reset of the block (made in its created hook).
    Gamemanager::Inputrestricted = true;
    // Play begins 2 s after the arena starts; the lesson shows just after.
    callLater("Checknow", 2.1f);
}

void Tutorial::Checknow() {
    const int level = Database::Levelsnumber();
    const bool health = healthLessonLevel(level);
    if (!health && !powerLessonLevel(level)) return;
    // The button of the other upgrade is hidden, so only the one being taught can be bought.
    showButton(health ? Powerupgradebutton : Helathupgradebutton, false);
    show(Blackimg, true);
    const int price =
        (health ? Database::Playerhealthlevelvalue() : Database::Playerpowervalue()) * kUpgradePriceStep;
    // The lesson cannot be failed: a player short of coins gets exactly the price.
    if (Database::Totalcoins() < price) {
        Database::SetTotalcoins(Database::Totalcoins() + price);
        // The controller picks between the price and the video offer when it refreshes, so it must
        // do so after the coins have changed.
        if (UIcontrol* ui = UIcontrol::Obj.get()) {
            if (health)
                ui->Checkplayerhealthpriceandleveltext();
            else
                ui->CheckPlayerpowerandleveltext();
        }
    }
    show(health ? Healthupgradeset : Powerupgradeset, true);
}

void Tutorial::endLesson(kd::SceneObject* hint) {
    // Buying ends the use of both buttons, not just the one that was taught.
    if (Helathupgradebutton) Helathupgradebutton->interactable = false;
    if (Powerupgradebutton) Powerupgradebutton->interactable = false;
    show(Blackimg, false);
    if (hint) hint->setOn(false);
    showButton(Helathupgradebutton, false);
    showButton(Powerupgradebutton, false);
    Gamemanager::Inputrestricted = false;
}

void Tutorial::Healthupgradepurchased() {
    endLesson(Healthupgradeset.get());
    // The status is written only on a purchase, so a lesson left unfinished starts again the next
    // time its level is played. On a level without a health lesson nothing is stored.
    const int level = Database::Levelsnumber();
    if (level == 2)
        Database::SetGethealthtutorialstatus("true");
    else if (level == 8)
        Database::SetGethealthtutorialstatus("false");
}

void Tutorial::Powerupgradepurchased() {
    endLesson(Powerupgradeset.get());
    const int level = Database::Levelsnumber();
    if (level == 3)
        Database::SetGetpowertutorialstatus("true");
    else if (level == 6)
        Database::SetGetpowertutorialstatus("false");
}

bool Tutorial::receive(std::string_view op) {
    // "Checknow" has to match the name given to callLater in startLesson.
    static const kd::Operation<Tutorial> ops[] = {
        {"Checknow", &Tutorial::Checknow},
        {"Healthupgradepurchased", &Tutorial::Healthupgradepurchased},
        {"Powerupgradepurchased", &Tutorial::Powerupgradepurchased},
    };
    return kd::dispatch(this, op, ops);
}

void Tutorial::remapRefs(const kd::RefRemap& m) {
    m(Helathupgradebutton);
    m(Powerupgradebutton);
    m(Healthupgradeset);
    m(Powerupgradeset);
    m(Blackimg);
}
