#pragma once
// The rate-us popup: it slides in from above with the catalogue's text; four or five stars lead
// to the rate button (the store app's page of this game), fewer to a thank-you. Either records
// that the player has rated ("IsRated" = "true"), so the popup is not offered again.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"

namespace kd {
class SceneObject;
class Text;
}  // namespace kd

using RateSuccessCheck = std::function<void()>;

class RatePopHandler : public kd::ComponentOf<RatePopHandler> {
public:
    static inline kd::EngineRef<RatePopHandler> instance;
    kd::Ref<kd::SceneObject> PopUp;
    std::vector<kd::Ref<kd::SceneObject>> FillStars;
    kd::Ref<kd::SceneObject> RateBtn;
    kd::Ref<kd::SceneObject> ThankYouBtn;
    kd::Ref<kd::Text> Desc;

    // RateSuccessCallBack: subscribe (returns a handle) and unsubscribe.
    static int AddRateSuccessCallBack(RateSuccessCheck callback);
    static void RemoveRateSuccessCallBack(int handle);

    void Open();
    void Close();
    void StarClick(int StarCount);
    void ThankYouClick();
    void RateClick();

    // "StarClick(3)" from a star button; the others by name.
    bool receive(std::string_view op) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onCreated() override;

private:
    static void RaiseRateSuccess();
    static inline kd::EngineValue<std::vector<std::pair<int, RateSuccessCheck>>> RateSuccessCallBack;
    static inline kd::EngineValue<int> nextHandle_{0};
};
