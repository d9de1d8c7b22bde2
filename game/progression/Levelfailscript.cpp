/*
 * Runs the fail screen: each opening hides the retry button until the delayed Enablebuttonnow call
 * shows it, and presses leave as notices. An earned video takes a longer path: WatchVideoSuccess
 * only sets Isvideowatched, and the next onFrame turns that flag into ResumeAsked.
 */
#include "game/progression/Levelfailscript.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/progression/ProgressionNotices.h"
#include "game/services/AdManager.h"

void Levelfailscript::onEnabled() {
    instance = this;
    if (retrybutton) retrybutton->setOn(false);
    // Every opening restarts the delay.
    cancelDelayedCall("Enablebuttonnow");
    callLater("Enablebuttonnow", Retrydelay);
}

void Levelfailscript::onFrame() {
    if (!Isvideowatched) return;
    // Cleared before the notice goes out, so one reward gives one ResumeAsked.
    Isvideowatched = false;
    engine().notices().tell(ResumeAsked{});
}

void Levelfailscript::Retrybuttonclicked() {
    engine().notices().tell(RetryAsked{});
}

void Levelfailscript::GetExtrakickbuttonclicked() {
    // Drops a reward flag left from before, so that only the new video can resume the match.
    Isvideowatched = false;
    if (AdManager* ads = AdManager::Instance()) ads->ShowRewarded(*this);
}

void Levelfailscript::Enablebuttonnow() {
    if (retrybutton) retrybutton->setOn(true);
}

// AdManager pays the reward by sending "WatchVideoSuccess" here, so that spelling must match on
// both sides.
bool Levelfailscript::receive(std::string_view op) {
    static const kd::Operation<Levelfailscript> ops[] = {
        {"Retrybuttonclicked", &Levelfailscript::Retrybuttonclicked},
        {"GetExtrakickbuttonclicked", &Levelfailscript::GetExtrakickbuttonclicked},
        {"WatchVideoSuccess", &Levelfailscript::WatchVideoSuccess},
        {"Enablebuttonnow", &Levelfailscript::Enablebuttonnow},
    };
    return kd::dispatch(this, op, ops);
}

void Levelfailscript::remapRefs(const kd::RefRemap& m) {
    m(retrybutton);
}
