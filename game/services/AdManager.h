#pragma once
// The one long-lived object that talks to the ad provider: it keeps one rewarded video loaded,
// shows it when a screen asks, and when the viewer earned the reward sets the reward flag of the
// screen that asked, which acts on it in its own next update. It also holds the mini ad of the
// level-complete screen, the rate-us settings from the catalogue, the start scene's loading popup,
// and opens the app's store page.
//
// A screen asks with ShowRewarded(*this): the manager remembers who asked for the video it shows,
// and the reward reaches only that screen (the in-match interface by its request code,
// UIcontrol::WatchVideoCount; any other screen through its operation "WatchVideoSuccess", which
// sets its flag), if it still exists. ShowRewarded() alone asks for nobody: that video pays nothing.
//
// The provider reports the reward as a flag; the manager takes it in its per-frame update, before
// the screens' after-frame updates.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"
#include "engine/services/RewardedAds.h"

namespace kd {
class SceneObject;
}  // namespace kd

class AdManager : public kd::ComponentOf<AdManager> {
public:
    bool _testMode = true;
    std::string PackageName;
    std::string _rewardedUnitId;
    kd::Ref<kd::SceneObject> Loadingpopup;
    kd::Ref<kd::SceneObject> Ratepopup;
    kd::Ref<kd::SceneObject> Miniad;
    kd::Ref<kd::SceneObject> MiniadButton1;
    kd::Ref<kd::SceneObject> MiniadButton2;
    kd::Ref<kd::SceneObject> MiniadButton3;
    int Ratelvlnum = 0;
    std::string Ratetext;
    std::string miniadnum;
    int adnum = 1;

    AdManager() = default;
    // A copy is a new manager: no video of its own yet.
    AdManager(const AdManager& other);
    ~AdManager() override;

    // The surviving manager; when it is gone, the first live manager on an active object, which is
    // then kept. nullptr when there is none.
    static AdManager* Instance();

    // Shows the loaded video for `requester`, then at once loads the next. Nothing when none is loaded.
    void ShowRewarded(kd::Component& requester);
    // The same for nobody in particular (ShowRewardedAdButton).
    virtual void ShowRewarded();
    // The reward of the video shown for `requester`: that requester's flag, if it still exists.
    void OnRewardedEarned(kd::Component* requester);
    virtual void Callminiad();
    virtual void Hideminiad();
    virtual void Callnextscene();
    // Opens the app's page on the store's web site.
    virtual void RateUS();

    bool receive(std::string_view op) override;
    void remapRefs(const kd::RefRemap& remap) override {
        remap(Loadingpopup);
        remap(Ratepopup);
        remap(Miniad);
        remap(MiniadButton1);
        remap(MiniadButton2);
        remap(MiniadButton3);
    }

    // For tests and the bot: whether a video is loaded and ready to show.
    bool Isvideoready() const;

protected:
    void onCreated() override;
    void onFrame() override;

    static inline kd::EngineRef<AdManager> _instance;

private:
    void RequestRewarded();
    kd::AdRequest BuildAdRequest() const;

    struct Shown {
        std::unique_ptr<kd::RewardedAd> view;
        kd::Ref<kd::Component> requester;
        bool forSomeone = false;  // asked for by a screen (which may be gone by the reward)
    };
    std::unique_ptr<kd::RewardedAd> _rewardedView;
    std::vector<Shown> shown_;  // shown and not over yet: their rewards may still come
    kd::Ref<kd::Component> asking_;
    bool askingForSomeone_ = false;
    bool removed_ = false;  // a later copy that took itself away

    static inline kd::EngineValue<std::vector<kd::Ref<AdManager>>> awoken_;
};
