/*
 * Runs the kick meter: a pin swings on physics steps, its distance from the centre sets the power,
 * and a press turns that power into a kick. The director switches the object on for the player's
 * turn, and onEnabled centres the pin and frees it. onAfterFrame takes a press that no interface
 * control claims and arms delayed calls: CheckInput starts the kick, and a second after the press
 * the meter hides. The meter's own Stopchecking freezes the pin after the kick;
 * Gamemanager::Stopchecking is a separate flag that here blocks only presses.
 */
#include "game/match/Meterpinscript.h"

#include <cmath>

#include "engine/access/Accessibility.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTester.h"
#include "engine/ui/UiPointerRouter.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"
#include "game/match/MatchNotices.h"
#include "game/progression/Database.h"
#include "game/utilities/Interfacelayers.h"

namespace {
constexpr float kPinStep = Meterpinscript::Pinstep;
constexpr float kCentre = Meterpinscript::Pincentre;
constexpr float kLowEnd = -80.0f;
constexpr float kHighEnd = 240.0f;
// Where the pin turns: the first heights past the ends on its 7.5-unit steps.
constexpr float kLowTurn = -85.0f;
constexpr float kHighTurn = 245.0f;
constexpr int kInterfaceLayer = Interfacelayers::Interface;
constexpr int kRefusingSetupLayer = Interfacelayers::Refusingsetup;
}  // namespace

void Meterpinscript::onCreated() {
    Stopchecking = false;
    // The director's first turn: the meter it holds reads the player's power.
    engine().notices().listen<MatchStarted>(*this, [this](MatchStarted& n) {
        if (n.director.Playermeterscriptref.get() == this) Getvalues();
    });
}

void Meterpinscript::onFirstFrame() {
    if (Gamemanager* gm = Gamemanager::Instance()) Currentgamemanager = gm;
    _pointereventdata = PointerEventData{};
    pointerRecordMade_ = true;
    Delaytimervalue = 0.0f;
    object().setOn(false);
    if (Metercanvas) engine().notices().tell(MeterStarted{*this});  // the interface lends its camera
    switchCanvas(false);
}

void Meterpinscript::switchCanvas(bool on) {
    if (Metercanvas) Metercanvas->setEnabled(on);
    if (Metercanvasscaler) Metercanvasscaler->setEnabled(on);
}

void Meterpinscript::showLabel(int number) {
    if (Hitpowertext) Hitpowertext->text = std::to_string(number);
}

// Clearing Stopchecking lets the pin move again. The pin restarts at the centre, while Multiplier
// is left alone, so it sets off in the direction it last had.
void Meterpinscript::onEnabled() {
    Stopchecking = false;
    // The director's interface offers the power attack and the upgrades.
    if (Currentgamemanager) engine().notices().tell(TurnStarted{Currentgamemanager.get(), true});
    if (Pinobj) {
        const glm::vec3 p = Pinobj->transform().positionInParent();
        pinpos = glm::vec3(p.x, kCentre, p.z);
        Pinobj->transform().setPositionInParent(pinpos);
    }
    switchCanvas(true);
}

void Meterpinscript::onDisabled() {
    Pinrotation.z = 0.0f;
    if (Pinobj) {
        // An all-zero rotation means "no rotation".
        const float len = glm::length(Pinrotation);
        Pinobj->transform().setRotationInParent(len > 1e-6f ? Pinrotation : glm::quat(1, 0, 0, 0));
    }
    Stopchecking = false;
    showStrength("POWER");
    switchCanvas(false);
}

// Initialpower is the base that each pin height scales, Hitpower the result; both start at the
// stored power. Without a director they keep what they had.
void Meterpinscript::Getvalues() {
    if (Gamemanager::Instance()) {
        const int p = Database::GetPlayerpowervalue();
        Hitpower = static_cast<float>(p);
        Initialpower = static_cast<float>(p);
    }
    showLabel(static_cast<int>(Hitpower));
}

void Meterpinscript::onPhysicsStep() {
    if (!Currentgamemanager || !Currentgamemanager->Player || Stopchecking || !Pinobj) return;
    const glm::vec3 p = Pinobj->transform().positionInParent();
    const float factor = kd::Accessibility::of(engine()).speedFactor();
    float y;
    if (factor == 1.0f) {
        y = p.y + static_cast<float>(Multiplier) * kPinStep;
        // The move of this step stands: the pin reaches −85 and 245 before it turns.
        if (y < kLowEnd) Multiplier = 1;
        if (y > kHighEnd) Multiplier = -1;
    } else {
        // Slower: shorter steps along the same path, turning at the same heights, so one swing
        // takes `factor` times as many steps and the power at each height is unchanged.
        const float step = kPinStep / factor;
        y = p.y + static_cast<float>(Multiplier) * step;
        // Folds an overshoot back, as when the factor changes during a swing: from 241.25 a step
        // of 5 gives 246.25, which becomes 490 - 246.25 = 243.75.
        if (y > kHighTurn) y = 2.0f * kHighTurn - y;
        if (y < kLowTurn) y = 2.0f * kLowTurn - y;
        // Looks one step ahead. With factor 2 the step is 3.75: at 241.25 the next height is 245
        // and the pin goes on; at 245 it would be 248.75, so the pin turns. The 1e-3 keeps
        // rounding from turning it a step early.
        if (y + step > kHighTurn + 1e-3f) Multiplier = -1;
        if (y - step < kLowTurn - 1e-3f) Multiplier = 1;
    }
    pinpos = glm::vec3(p.x, y, p.z);
    Pinobj->transform().setPositionInParent(pinpos);

    const float d = y > kCentre ? y - kCentre : kCentre - y;
    // The power falls by 1/320 of the base per unit from the centre. With base 100 and the pin 40
    // away, raw is 87.5, rounded up to 88, and a Powerattackvalue of 2 makes it 176; the rounding
    // comes before the boost.
    const float raw = Initialpower + Initialpower * (d / -320.0f);
    Hitpower =
        static_cast<float>(static_cast<int>(std::ceil(raw)) * Currentgamemanager->Player->Powerattackvalue);
    showLabel(Database::GetPlayerpowervalue());
}

void Meterpinscript::onAfterFrame() {
    if (!Currentgamemanager || !Currentgamemanager->Player) return;
    if (Gamemanager::Stopchecking || Gamemanager::Inputrestricted) return;
    kd::Input& input = engine().input();
    if (!input.pointerWentDown()) return;

    _pointereventdata.position = input.pointerPosition();
    if (_Raycaster) {
        const std::vector<kd::UiHit> results = _Raycaster->castRay(_pointereventdata.position);
        for (const kd::UiHit& r : results)
            if (r.layer == kInterfaceLayer || r.layer == kRefusingSetupLayer) return;
    }
    // Beside a control drawn small, inside its touch box, the press is the control's.
    if (const kd::Button* b = kd::buttonBeside(engine(), _pointereventdata.position)) {
        const int layer = b->object().layer();
        if (layer == kInterfaceLayer || layer == kRefusingSetupLayer) return;
    }
    if (Stopchecking) return;

    // Cancelling first means that a second press before CheckInput has run replaces the pending
    // calls, so one opening of the meter gives one kick.
    cancelDelayedCall("CheckInput");
    cancelDelayedCall("disableobjnow");
    callLater("CheckInput", Delaytimervalue);
    callLater("disableobjnow", 1.0f);
    cancelDelayedCall("Checkbonuslevelstuff");
    callLater("Checkbonuslevelstuff", 1.0f);

    if (Currentgamemanager->Isgamestarted) engine().notices().tell(KickFired{Currentgamemanager.get(), true});
}

void Meterpinscript::CheckInput() {
    Gamemanager* gm = Currentgamemanager.get();
    if (!gm || !gm->Player || !gm->AIplayer) return;
    Basescript& player = *gm->Player;
    Basescript& opponent = *gm->AIplayer;
    opponent.Applydamagetome = static_cast<int>(std::ceil(Hitpower));
    // The sign of Zvalue does not count and the limits are inclusive: 0.1 is still a high kick,
    // 0.3 still a middle one, and anything above is a low one.
    const float selector = std::fabs(Zvalue);
    if (selector <= 0.1f)
        player.Highkick();
    else if (selector <= 0.3f)
        player.Midkick();
    else
        player.Lowkick();
    player.Isplayerperformedaction = true;
    // A kick predicted to finish the opponent hands the rig to the director's onPhysicsStep and
    // slows the game. That step restores the speed only while Checkfinishmove is set, so the flag
    // and the slowdown belong together.
    if (opponent.Checkprediemethod(opponent.Applydamagetome)) {
        gm->rotationvvalue = player.object().transform().worldAngles().y + 90.0f;
        gm->Checkfinishmove = true;
        engine().clock().setGameSpeed(0.75f);
    }
    showLabel(static_cast<int>(Hitpower));
    showStrength(strengthWord(Hitpower, fullPower()));
    Stopchecking = true;
}

// The same sum as in onPhysicsStep with the pin at the centre, so a centred kick has a share of 1.
// Without a player the boost counts as 1.
float Meterpinscript::fullPower() const {
    const int attack =
        Currentgamemanager && Currentgamemanager->Player ? Currentgamemanager->Player->Powerattackvalue : 1;
    return std::ceil(Initialpower) * static_cast<float>(attack);
}

// With base 100 and no boost, a pin 75 away gives 77 and GOOD, 120 away gives 63 and WEAK.
// Rounding up favours small powers: base 10 at 30 away is 9.06, becomes 10 and reads PERFECT! A
// full power of 0 gives a share of 0, so WEAK.
const char* Meterpinscript::strengthWord(float power, float full) {
    // The bands of the gauge, by the share of the full power a kick reached: the centre band gives
    // at least 7/8 of it, the ends about half.
    const float share = full > 0.0f ? power / full : 0.0f;
    if (share >= 0.995f) return "PERFECT!";
    if (share >= 0.87f) return "STRONG";
    if (share >= 0.7f) return "GOOD";
    return "WEAK";
}

void Meterpinscript::showStrength(const char* word) {
    if (Strengthtext) Strengthtext->text = word;
}

void Meterpinscript::disableobjnow() {
    object().setOn(false);
}

void Meterpinscript::Checkbonuslevelstuff() {
    if (Currentgamemanager) engine().notices().tell(MeterKickCounted{Currentgamemanager.get()});
}

bool Meterpinscript::receive(std::string_view op) {
    static const kd::Operation<Meterpinscript> ops[] = {
        {"CheckInput", &Meterpinscript::CheckInput},
        {"disableobjnow", &Meterpinscript::disableobjnow},
        {"Checkbonuslevelstuff", &Meterpinscript::Checkbonuslevelstuff},
        {"Getvalues", &Meterpinscript::Getvalues},
    };
    return kd::dispatch(this, op, ops);
}

void Meterpinscript::remapRefs(const kd::RefRemap& m) {
    m(Pinobj);
    m(Hitpowertext);
    m(Strengthtext);
    m(Metercanvas);
    m(Metercanvasscaler);
}
