/*
 * Keeps one rewarded video loading or ready and pays its reward to the screen that asked.
 * ShowRewarded moves the loaded view into shown_ together with its requester and requests the
 * next; onFrame polls the shown views and passes an earned reward to OnRewardedEarned. One manager
 * survives scene changes, found through Instance, and a later copy marks itself removed and does
 * nothing more. The mini ad, the scene change and the store page are separate small operations.
 */
#include "game/services/AdManager.h"
#include "game/services/ServiceSettings.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/OutsideServices.h"
#include "game/services/Openlink.h"
#include "game/services/RewardTaker.h"

namespace {

// An unset or dead reference is skipped, so callers need not check.
void show(const kd::Ref<kd::SceneObject>& o, bool on) {
    if (kd::SceneObject* p = o.get()) p->setOn(on);
}

}  // namespace

// The settings are listed by hand because the unique_ptr to the video cannot be copied. A new
// setting must be added here, or copies will start with its default.
AdManager::AdManager(const AdManager& other)
    : kd::ComponentOf<AdManager>(other),
      _testMode(other._testMode),
      PackageName(other.PackageName),
      _rewardedUnitId(other._rewardedUnitId),
      Loadingpopup(other.Loadingpopup),
      Ratepopup(other.Ratepopup),
      Miniad(other.Miniad),
      MiniadButton1(other.MiniadButton1),
      MiniadButton2(other.MiniadButton2),
      MiniadButton3(other.MiniadButton3),
      Ratelvlnum(other.Ratelvlnum),
      Ratetext(other.Ratetext),
      miniadnum(other.miniadnum),
      adnum(other.adnum) {}

AdManager::~AdManager() = default;

AdManager* AdManager::Instance() {
    // The remembered manager is returned even if its object is inactive; the search below runs
    // only once it is gone or removed.
    if (AdManager* a = _instance.get(); a && !a->removed_) return a;
    // Dead references go first, so each get() in the loop yields a manager.
    std::erase_if(awoken_.get(), [](const kd::Ref<AdManager>& r) { return !r; });
    for (const kd::Ref<AdManager>& r : awoken_.get()) {
        AdManager* a = r.get();
        if (a->removed_ || a->object().destroyed() || !a->object().activeInTree()) continue;
        // Remembered, so later calls return the same manager without searching.
        _instance = a;
        return a;
    }
    return nullptr;
}

void AdManager::onCreated() {
    if (AdManager* first = _instance.get();
        first && first != this && !first->removed_ && !first->object().destroyed()) {
        // The manager of the start scene lives on; a copy that comes with a later scene goes.
        removed_ = true;
        // removed_ is set before this call, so Instance, onFrame and ShowRewarded already pass
        // over this copy. It returns before joining awoken_ or requesting a video.
        engine().destroy(object());
        return;
    }
    _instance = this;
    awoken_->emplace_back(this);
    object().keepAcrossScenes();
    show(Miniad, false);
    kd::OutsideServices* services = kd::OutsideServices::find(engine());
    if (services && services->ads) services->ads->initialise([] {});
    RequestRewarded();
}

void AdManager::onFrame() {
    if (removed_) return;
    // Rewards of the videos shown. Whether a video is over is read before its reward flag: the
    // provider raises the flag first, so a video seen as over has its reward visible too.
    for (std::size_t i = 0; i < shown_.size();) {
        // Not used after the reward is handed over: a taker that asks for another video would
        // append to shown_, which may move its elements.
        Shown& s = shown_[i];
        const bool over = s.view->finished();
        if (s.view->takeEarned()) {
            if (s.forSomeone && !s.requester)
                kd::log::info("Rewarded video earned; the screen that asked is gone");
            // A requester that is gone arrives as null, and the reward is dropped.
            OnRewardedEarned(s.requester.get());
        }
        // Erasing shifts the next view into position i, so i advances only when the view stays.
        if (over)
            shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void AdManager::RequestRewarded() {
    kd::OutsideServices* services = kd::OutsideServices::find(engine());
    if (!services || !services->ads) {
        kd::log::info("No ad provider: rewarded videos are off");
        return;
    }
    // ShowRewarded has moved the old view out by the time it calls this. If no view is created,
    // Isvideoready stays false.
    _rewardedView = services->ads->createRewarded(_rewardedUnitId);
    if (_rewardedView) _rewardedView->load(BuildAdRequest());
}

kd::AdRequest AdManager::BuildAdRequest() const {
    kd::AdRequest r;
    // Outside test mode the request names no test devices.
    if (_testMode) {
        r.testDevices.push_back("SIMULATOR");
        const kd::OutsideServices* services = kd::OutsideServices::find(engine());
        if (services && !kd::currentServiceSettings(engine()).testDeviceId.empty())
            r.testDevices.push_back(kd::currentServiceSettings(engine()).testDeviceId);
    }
    return r;
}

bool AdManager::Isvideoready() const {
    return _rewardedView && _rewardedView->isLoaded();
}

void AdManager::ShowRewarded(kd::Component& requester) {
    // The requester is parked in members because the overload called next is virtual and takes no
    // argument.
    asking_ = requester;
    askingForSomeone_ = true;
    ShowRewarded();
}

void AdManager::ShowRewarded() {
    // Both values are taken and cleared before the check below, so a request that finds no loaded
    // video cannot pass its requester on to a later one.
    const kd::Ref<kd::Component> requester = std::exchange(asking_, {});
    const bool forSomeone = std::exchange(askingForSomeone_, false);
    if (removed_ || !_rewardedView || !_rewardedView->isLoaded()) return;
    if (!forSomeone) kd::log::info("Rewarded video shown for nobody: its reward goes to no screen");
    // The move leaves _rewardedView empty, ready for RequestRewarded to fill, while this view
    // lives on in shown_ until it is over.
    shown_.push_back({std::move(_rewardedView), requester, forSomeone});
    // Set before show(), so the view knows whether it pays from the start.
    shown_.back().view->setPaysOut(forSomeone);
    shown_.back().view->show();
    RequestRewarded();
}

void AdManager::OnRewardedEarned(kd::Component* requester) {
    if (!requester) return;
    // RewardTaker is tried first; a requester that implements it never gets the
    // "WatchVideoSuccess" operation.
    if (auto* taker = dynamic_cast<RewardTaker*>(requester)) {
        taker->Takerequestedreward();
        return;
    }
    // Every other screen that asks (result screens, reward popup, roster entry) takes its reward
    // through its own operation of this name, which sets its flag.
    if (!requester->receive("WatchVideoSuccess"))
        kd::log::info("Rewarded video earned for a screen that takes no reward");
}

void AdManager::Callminiad() {
    AdManager* self = Instance();
    // The surviving manager's miniadnum decides, while the panel, the buttons and adnum are this
    // object's own. Any text but "1" hides the panel.
    if (!self || self->miniadnum != "1") {
        show(Miniad, false);
        return;
    }
    show(Miniad, true);
    const kd::Ref<kd::SceneObject>* buttons[] = {&MiniadButton1, &MiniadButton2, &MiniadButton3};
    // Out of range, the panel shows with its buttons left as they were.
    if (adnum < 1 || adnum > 3) return;
    for (int i = 0; i < 3; ++i) show(*buttons[i], i + 1 == adnum);
}

void AdManager::Hideminiad() {
    // Each hide picks the button for the next showing: 1, 2, 3, then 1 again.
    ++adnum;
    if (adnum > 3) adnum = 1;
    show(Miniad, false);
}

void AdManager::Callnextscene() {
    kd::Engine& e = engine();
    // Positions count from 0, so position 1 exists only with at least two scenes.
    if (e.scenes().count() > 1)
        e.changeScene(1);
    else
        kd::log::error("No scene at build position 1 to go on to");
    show(Loadingpopup, false);
}

void AdManager::RateUS() {
    const kd::OutsideServices* services = kd::OutsideServices::find(engine());
    const std::string page = services ? kd::currentServiceSettings(engine()).storePage : std::string();
    if (page.empty()) {
        kd::log::info("No store page is set");
        return;
    }
    // The package name is percent-encoded so that its characters cannot break the query.
    Openlink(engine(), page + "?id=" + kd::percentEncode(PackageName));
}

bool AdManager::receive(std::string_view op) {
    static const kd::Operation<AdManager> ops[] = {
        {"ShowRewarded", static_cast<void (AdManager::*)()>(&AdManager::ShowRewarded)},
        {"Callminiad", &AdManager::Callminiad},
        {"Hideminiad", &AdManager::Hideminiad},
        {"Callnextscene", &AdManager::Callnextscene},
        {"RateUS", &AdManager::RateUS},
    };
    return kd::dispatch(this, op, ops);
}
