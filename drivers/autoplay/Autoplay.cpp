#include "drivers/autoplay/Autoplay.h"

#include <cmath>
#include <vector>

#include "content/Install.h"
#include "content/start/StartScenes.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiHitTester.h"
#include "engine/ui/UiLayout.h"
#include "game/interface/UIcontrol.h"
#include "game/match/Gamemanager.h"
#include "game/match/Meterpinscript.h"
#include "game/progression/Characterscontainer.h"
#include "game/progression/Characterupgradepopup.h"
#include "game/progression/Levelcompletescript.h"
#include "game/progression/Levelfailscript.h"
#include "game/services/RatePopHandler.h"
#include "game/utilities/Interfacelayers.h"

namespace kd::drivers {

namespace {
constexpr float kCentre = Meterpinscript::Pincentre;
constexpr float kPinStep = Meterpinscript::Pinstep;
constexpr float kReaction = 0.4f;  // seconds a player takes to see something new
// A weak tap: the pin within two steps of either end of its swing (it turns 165 from the centre).
constexpr float kWeakDistance = 150.0f;

// A point on screen with no interface graphic under it that the meter refuses a tap on.
std::optional<glm::vec2> freeSpot(Engine& engine) {
    const glm::vec2 size = engine.input().screenSize();
    const glm::vec2 candidates[] = {{0.5f, 0.45f}, {0.35f, 0.5f}, {0.65f, 0.5f}, {0.5f, 0.3f}, {0.3f, 0.35f}};
    std::vector<UiHit> hits;
    for (glm::vec2 c : candidates) {
        const glm::vec2 p = c * size;
        castRayAll(engine, p, hits);
        bool blocked = false;
        for (const UiHit& h : hits)
            blocked =
                blocked || h.layer == Interfacelayers::Interface || h.layer == Interfacelayers::Refusingsetup;
        if (!blocked) return p;
    }
    return std::nullopt;
}

bool shown(const Ref<SceneObject>& o) {
    return o && o->activeInTree();
}

// The button a press at a graphic reaches: on it or above it.
Button* buttonOf(SceneObject* o) {
    for (; o; o = o->parent())
        if (Button* b = o->findComponent<Button>()) return b;
    return nullptr;
}
}  // namespace

void Autoplay::startGame() {
    startGame(content::kStartScene);
}

void Autoplay::startGame(const std::string& scene) {
    entered_ = true;
    engine_.changeSceneNow(scene);
}

void Autoplay::startMatch() {
    if (!entered_) startGame();
}

bool Autoplay::press(SceneObject& control) {
    if (!control.activeInTree()) return false;
    Button* button = control.findComponent<Button>();
    if (!button || !button->usable()) return false;
    Canvas* canvas = rootCanvasOf(control);
    if (!canvas) return false;
    const glm::vec2 screen = engine_.input().screenSize();
    std::vector<UiElement> elements;
    layoutCanvas(*canvas, screen, elements);
    for (const UiElement& e : elements) {
        if (e.object != &control) continue;
        const glm::vec2 mid = (e.rect.min + e.rect.max) * 0.5f;
        const glm::vec3 p = e.toScreen * glm::vec3(mid, 1.0f);
        const glm::vec2 at(p.x, p.y);
        std::vector<UiHit> hits;
        castRayAll(engine_, at, hits);
        if (hits.empty() || buttonOf(hits.front().object) != button) return false;  // something lies over it
        engine_.input().pressPointer(at);
        engine_.input().releasePointer();
        return true;
    }
    return false;
}

bool Autoplay::answerStartScreens() {
    // The rate-us offer comes a second after the level-complete screen: wait for it before
    // leaving the screen, so the popup gets its answer when it is due.
    if (UIcontrol* ui = UIcontrol::Obj.get(); ui && ui->hasDelayedCall("callratepopup")) return true;
    SceneObject* target = nullptr;
    // The menu's controls are looked up by name only outside an arena: a search walks every object.
    const bool inArena = Gamemanager::Instance() != nullptr;
    if (SceneObject* close = inArena ? nullptr : engine_.find(content::kMenuAdCloseName))
        target = close;
    else if (SceneObject* play = inArena ? nullptr : engine_.find(content::kPlayButtonName))
        target = play;
    else if (RatePopHandler* rate = RatePopHandler::instance.get(); rate && rate->object().activeInTree()) {
        SceneObject* rateButton = rate->RateBtn.get();
        if (rateButton && rateButton->activeInTree())
            target = rateButton;
        else if (SceneObject* card = rate->PopUp.get())
            target = card->findChild("Star5");
    }
    const float now = engine_.clock().time();
    if (!target) {
        startScreenSeenAt_ = -1.0f;
        return false;
    }
    if (startScreenSeenAt_ < 0.0f) startScreenSeenAt_ = now;
    if (now - startScreenSeenAt_ < kReaction || !press(*target)) return false;
    startScreenSeenAt_ = -1.0f;
    return true;
}

bool Autoplay::closeRoster() {
    Characterscontainer* roster = Characterscontainer::Instance();
    if (!roster || !roster->object().activeInTree()) return false;
    SceneObject* close = roster->object().findChild("Closebutton");
    return close && press(*close);
}

bool Autoplay::leaveResultScreen() {
    const float now = engine_.clock().time();
    SceneObject* target = nullptr;
    Characterupgradepopup* popup = Characterupgradepopup::instance.get();
    Levelcompletescript* complete = Levelcompletescript::instance.get();
    Levelfailscript* fail = Levelfailscript::instance.get();
    if (popup && popup->object().activeInTree()) {
        target = popup->object().findChild("Claimbutton");
    } else if (complete && complete->object().activeInTree()) {
        target = complete->Nextbutton.get();
    } else if (fail && fail->object().activeInTree()) {
        target = fail->retrybutton.get();
    } else {
        resultSeenAt_ = -1.0f;
        return false;
    }
    if (resultSeenAt_ < 0.0f) resultSeenAt_ = now;
    if (now - resultSeenAt_ < kReaction || !target || !press(*target)) return false;
    resultSeenAt_ = -1.0f;
    return true;
}

bool Autoplay::buyUpgrade() {
    UIcontrol* ui = UIcontrol::Obj.get();
    // A weak player buys only what a lesson asks for (the lesson holds the match until then).
    if (!ui || (weakKicks_ && !Gamemanager::Inputrestricted) || boughtThisMatch_ || !meterSeen_ ||
        engine_.clock().time() - meterShownAt_ < kReaction)
        return false;
    // The face with a price shows when the balance reaches it; the other face asks for a video.
    if (shown(ui->Increasehealthbutton) && shown(ui->Playerhealthpricesetup) &&
        press(*ui->Increasehealthbutton)) {
        boughtThisMatch_ = true;
    } else if (shown(ui->Increasepowerbutton) && shown(ui->Playerpowerpricesetup) &&
               press(*ui->Increasepowerbutton)) {
        boughtThisMatch_ = true;
    }
    if (boughtThisMatch_) ++upgrades_;
    return boughtThisMatch_;
}

bool Autoplay::tapMeter() {
    Gamemanager* gm = Gamemanager::Instance();
    if (!gm || Gamemanager::Stopchecking || Gamemanager::Inputrestricted) return false;
    Meterpinscript* meter = gm->Playermeterscriptref.get();
    if (!meter || !meter->enabledInTree() || meter->Stopchecking || !meter->Pinobj) return false;
    if (engine_.clock().time() - meterShownAt_ < kReaction) return false;
    const float y = meter->Pinobj->transform().positionInParent().y;
    const float off = std::fabs(y - kCentre);
    if (weakKicks_ ? off < kWeakDistance : off > kPinStep * 0.5f) return false;
    const auto spot = freeSpot(engine_);
    if (!spot) return false;
    engine_.input().pressPointer(*spot);
    engine_.input().releasePointer();
    ++taps_;
    return true;
}

void Autoplay::beforeFrame() {
    // Whether the meter is up: a player takes a moment to see it, and to see the upgrade buttons
    // that come with it on the first turn.
    Gamemanager* gm = Gamemanager::Instance();
    if (gm && gm != match_.get()) {  // a new arena: a new first turn
        match_ = gm;
        boughtThisMatch_ = false;
        meterSeen_ = false;
    }
    Meterpinscript* meter = gm ? gm->Playermeterscriptref.get() : nullptr;
    const bool meterUp = meter && meter->enabledInTree() && !meter->Stopchecking && meter->Pinobj;
    if (meterUp && !meterSeen_) meterShownAt_ = engine_.clock().time();
    meterSeen_ = meterUp;

    if (answerStartScreens()) return;
    if (closeRoster()) return;
    if (leaveResultScreen()) return;
    if (buyUpgrade()) return;
    tapMeter();
}

}  // namespace kd::drivers
