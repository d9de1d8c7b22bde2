#pragma once
// The level-complete screen: on opening it advances the level, pays the level's reward and shows
// the stage line and the balance; from it the player goes on (through the character reward popup
// after levels 6 and 12), replays the level, takes five times the reward, or watches a video for
// 1000 extra coins.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"

namespace kd {
class SceneObject;
class Text;
}  // namespace kd
class Characterupgradepopup;

class Levelcompletescript : public kd::ComponentOf<Levelcompletescript> {
public:
    static inline kd::EngineRef<Levelcompletescript> instance;

    kd::Ref<kd::Text> Rewardtext;
    kd::Ref<kd::Text> Stagetext;
    kd::Ref<kd::Text> Totalcoinstext;
    bool Get5xButtonclicked = false;
    kd::Ref<kd::SceneObject> Nextbutton;
    kd::Ref<Characterupgradepopup> _Checkcharacterunlockpopup;
    kd::Ref<kd::SceneObject> Coinscollectedset;
    bool Getextracoins = false;

    static constexpr int Extracoinsforvideo = 1000;

    void Nextbuttonclicked();
    void Retrybuttonclicked();
    void Get5Xrewardbutton();
    void Watchvideotogetextracoins();
    void WatchVideoSuccess() { Getextracoins = true; }

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFrame() override;

private:
    void Enablecoinset();
    void Enablenextbutton();
    void showBalance();
    static int reward();
};
