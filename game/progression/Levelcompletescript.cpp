#include "game/progression/Levelcompletescript.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/progression/Characterupgradepopup.h"
#include "game/progression/Database.h"
#include "game/progression/Leveldatahandler.h"
#include "game/progression/ProgressionNotices.h"
#include "game/services/AdManager.h"

namespace {
// The advanced level numbers after which Next first offers a character: levels 6 and 12 were won.
bool rewardPopupDue(int advancedLevel) {
    // Next is pressed after the advance, so winning level 6 is seen here as 7.
    return advancedLevel == 7 || advancedLevel == 13;
}
}  // namespace

int Levelcompletescript::reward() {
    // The level number has already advanced: this is the row of the level after the one won.
    if (Leveldatahandler* h = Leveldatahandler::Instance()) return h->GetRewardvalue();
    kd::log::error("The level-complete screen has no level data handler");
    return 0;
}

void Levelcompletescript::showBalance() {
    if (Totalcoinstext) Totalcoinstext->text = std::to_string(Database::Totalcoins());
}

void Levelcompletescript::onCreated() {
    // The reward popup this screen opened comes back here when it closes.
    engine().notices().listen<RewardPopupDone>(*this, [this](RewardPopupDone& n) {
        if (n.screen == this) Nextbuttonclicked();
    });
}

void Levelcompletescript::onEnabled() {
    instance = this;
    Database::SetLevelsnumber(Database::Levelsnumber() + 1);
    Get5xButtonclicked = false;
    const int paid = reward();
    if (Rewardtext) Rewardtext->text = std::to_string(paid);
    if (Stagetext)
        Stagetext->text = "Stages " + std::to_string(Database::Levelsnumber() - 1) + " / " +
                          std::to_string(Database::Totallevels);
    Database::Addcoins(paid);
    showBalance();
    callLater("Enablecoinset", 1.25f);
}

void Levelcompletescript::onFrame() {
    if (!Getextracoins) return;
    Getextracoins = false;
    Database::Addcoins(Extracoinsforvideo);
    showBalance();
}

void Levelcompletescript::Nextbuttonclicked() {
    AdManager* ads = AdManager::Instance();
    if (ads) ads->Hideminiad();
    if (_Checkcharacterunlockpopup) {
        kd::SceneObject& popup = _Checkcharacterunlockpopup->object();
        if (!popup.isOn() && rewardPopupDue(Database::Levelsnumber())) {
            popup.setOn(true);
            return;  // the popup comes back here when it closes
        }
    }
    if (ads) engine().notices().tell(NextLevelAsked{});
}

void Levelcompletescript::Retrybuttonclicked() {
    if (AdManager* ads = AdManager::Instance()) ads->Hideminiad();
    Database::SetLevelsnumber(Database::Levelsnumber() - 1);  // undoes the advance made on opening
    engine().notices().tell(RetryAsked{});
}

void Levelcompletescript::Get5Xrewardbutton() {
    // Five times a far level's reward is past the int limit; the balance stops at its top.
    Database::Addcoins(5LL * reward());
    showBalance();
    Nextbuttonclicked();
}

void Levelcompletescript::Watchvideotogetextracoins() {
    // Drops a leftover success, so only one reported after this request pays.
    Getextracoins = false;
    if (AdManager* ads = AdManager::Instance()) ads->ShowRewarded(*this);
}

void Levelcompletescript::Enablecoinset() {
    if (Coinscollectedset) Coinscollectedset->setOn(true);
}

void Levelcompletescript::Enablenextbutton() {
    if (Nextbutton) Nextbutton->setOn(true);
}

bool Levelcompletescript::receive(std::string_view op) {
    static const kd::Operation<Levelcompletescript> ops[] = {
        {"Nextbuttonclicked", &Levelcompletescript::Nextbuttonclicked},
        {"Retrybuttonclicked", &Levelcompletescript::Retrybuttonclicked},
        {"Get5Xrewardbutton", &Levelcompletescript::Get5Xrewardbutton},
        {"Watchvideotogetextracoins", &Levelcompletescript::Watchvideotogetextracoins},
        {"WatchVideoSuccess", &Levelcompletescript::WatchVideoSuccess},
        {"Enablecoinset", &Levelcompletescript::Enablecoinset},
        {"Enablenextbutton", &Levelcompletescript::Enablenextbutton},
    };
    return kd::dispatch(this, op, ops);
}

// Lists each Ref member of the class; a newly added one needs its line here too. The static
// instance is not part of it.
void Levelcompletescript::remapRefs(const kd::RefRemap& m) {
    m(Rewardtext);
    m(Stagetext);
    m(Totalcoinstext);
    m(Nextbutton);
    m(_Checkcharacterunlockpopup);
    m(Coinscollectedset);
}
