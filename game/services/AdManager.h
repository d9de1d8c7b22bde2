#pragma once
// The ad manager as the rest of the game sees it: the long-lived object that shows rewarded videos,
// the mini ad of the level-complete screen, the rate-us settings and the store link. The screens
// talk to this interface; the manager that really talks to an ad provider implements it, and tests
// put a double in its place.
//
// The reward itself never comes back through a call: the manager sets the asking screen's flags
// (UIcontrol::WatchvideoSuccess and its twins, by the request code UIcontrol::WatchVideoCount),
// and each screen acts on them in its own next update.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class SceneObject;
}

class AdManager : public kd::Component {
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

    // The registered manager, or nullptr once it is gone.
    static AdManager* Instance() { return _instance.get(); }

    // Shows the loaded rewarded video, if one is loaded; otherwise nothing.
    virtual void ShowRewarded() = 0;
    virtual void Callminiad() = 0;
    virtual void Hideminiad() = 0;
    virtual void Callnextscene() = 0;
    // Opens the app's store page.
    virtual void RateUS() = 0;

    void remapRefs(const kd::RefRemap& remap) override {
        remap(Loadingpopup);
        remap(Ratepopup);
        remap(Miniad);
        remap(MiniadButton1);
        remap(MiniadButton2);
        remap(MiniadButton3);
    }

protected:
    // The first manager made registers; the real manager also makes later copies remove themselves.
    void awake() override {
        if (!_instance) _instance = this;
    }

    static inline kd::Ref<AdManager> _instance;
};
