/*
 * Runs the rate-us popup from its hidden start to the stored answer. Creation registers an opener
 * in Ratelink; Open resets the view, a star click brings up one of two buttons, and either button
 * stores the key, raises the success callbacks and closes the popup. The subscriber list is
 * static, so adding and removing callbacks needs no popup in the scene.
 */
#include "game/services/RatePopHandler.h"
#include "game/services/ServiceSettings.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/log/Printable.h"
#include "engine/services/OutsideServices.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/services/AdManager.h"
#include "game/services/Openlink.h"
#include "game/services/Ratedkey.h"
#include "game/services/Ratelink.h"

namespace {
void show(const kd::Ref<kd::SceneObject>& o, bool on) {
    if (kd::SceneObject* p = o.get()) p->setOn(on);
}
}  // namespace

void RatePopHandler::onCreated() {
    instance = this;
    // The match-end timeline opens the popup through this link, without knowing this class.
    Ratelink::openRatePopup = [] {
        // The popup is looked up at each call, so the link answers false once it is gone.
        RatePopHandler* p = instance.get();
        if (!p) return false;
        p->Open();
        return true;
    };
    object().setOn(false);
}

int RatePopHandler::AddRateSuccessCallBack(RateSuccessCheck callback) {
    // Handles count up from 1 and are not reused after a removal.
    RateSuccessCallBack->emplace_back(++nextHandle_, std::move(callback));
    return nextHandle_;
}

void RatePopHandler::RemoveRateSuccessCallBack(int handle) {
    std::erase_if(RateSuccessCallBack.get(), [handle](const auto& e) { return e.first == handle; });
}

void RatePopHandler::RaiseRateSuccess() {
    // Because the copy is walked, a callback removed by an earlier one still runs in this round.
    const auto callbacks = RateSuccessCallBack.get();  // a callback may unsubscribe
    for (const auto& [handle, fn] : callbacks)
        if (fn) fn();
}

void RatePopHandler::Open() {
    object().setOn(true);
    for (const auto& s : FillStars) show(s, false);
    show(ThankYouBtn, false);
    show(RateBtn, false);
    if (Desc)
        // The catalogue's words: its line breaks stay, no other control character reaches the window.
        if (AdManager* ads = AdManager::Instance())
            Desc->text = kd::printable(ads->Ratetext, kd::Lines::Keep);
    if (kd::SceneObject* pop = PopUp.get()) {
        // The resting place is set before the slide; without a tween subsystem the popup simply
        // appears here.
        pop->transform().setPositionInParent({0.0f, 0.0f, 0.0f});
        if (kd::Tweens* tweens = engine().subsystem<kd::Tweens>()) {
            kd::TweenOptions o;
            o.duration = 0.4f;
            o.ease = kd::TweenEase::Spring;
            o.space = kd::TweenSpace::Local;
            tweens->moveFrom(*pop, {0.0f, 1000.0f, 0.0f}, o);
        }
    }
}

void RatePopHandler::Close() {
    object().setOn(false);
}

// On a freshly opened popup, 3 lights stars 0 to 2 and shows the thank-you button; 4 lights stars
// 0 to 3 and shows the rate button.
void RatePopHandler::StarClick(int StarCount) {
    show(RateBtn, false);
    show(ThankYouBtn, false);
    for (std::size_t i = 0; i < FillStars.size(); ++i)
        if (static_cast<int>(i) < StarCount) show(FillStars[i], true);
    show(StarCount >= 4 ? RateBtn : ThankYouBtn, true);
}

void RatePopHandler::ThankYouClick() {
    engine().store().setString(Ratedkey, "true");
    RaiseRateSuccess();
    Close();
}

void RatePopHandler::RateClick() {
    engine().store().setString(Ratedkey, "true");
    const kd::OutsideServices* services = kd::OutsideServices::find(engine());
    // The store app's own page of this game, by the app's own identifier.
    const kd::ServiceSettings& settings = kd::currentServiceSettings(engine());
    // With no services or no store scheme the link is skipped, but the answer is still recorded
    // and the callbacks still run.
    if (services && !settings.storeScheme.empty())
        Openlink(engine(), settings.storeScheme + "://details?id=" + kd::percentEncode(settings.packageId));
    RaiseRateSuccess();
    Close();
}

bool RatePopHandler::receive(std::string_view op) {
    constexpr std::string_view star = "StarClick(";
    if (op.substr(0, star.size()) == star && op.size() > star.size() && op.back() == ')') {
        // "StarClick(3)" has 12 characters and the prefix 10, so 12 - 10 - 1 leaves the one
        // character "3".
        const std::string_view number = op.substr(star.size(), op.size() - star.size() - 1);
        int n = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
        // Refuses an empty number, as in "StarClick()", one beyond int, and one with trailing text
        // such as "3x".
        if (ec != std::errc() || end != number.data() + number.size()) return false;
        StarClick(n);
        return true;
    }
    static const kd::Operation<RatePopHandler> ops[] = {
        {"Open", &RatePopHandler::Open},
        {"Close", &RatePopHandler::Close},
        {"ThankYouClick", &RatePopHandler::ThankYouClick},
        {"RateClick", &RatePopHandler::RateClick},
    };
    return kd::dispatch(this, op, ops);
}

void RatePopHandler::remapRefs(const kd::RefRemap& remap) {
    remap(PopUp);
    remap(FillStars);
    remap(RateBtn);
    remap(ThankYouBtn);
    remap(Desc);
}
