/*
 * Moves the pin, turns its distance from the centre into power and fires the player's kick on a
 * tap. lateUpdate takes the tap and schedules CheckInput, which kicks with the Hitpower that
 * fixedUpdate last worked out; a second after the tap the meter hides and a bonus level loses one
 * kick. The member Stopchecking freezes the pin and refuses taps once a kick is fired, until the
 * meter is hidden or shown again; it is separate from Gamemanager::Stopchecking, which covers the
 * whole match.
 */
#include "game/match/Meterpinscript.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTester.h"
#include "game/interface/UIcontrol.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"
#include "game/progression/Database.h"

namespace {
// A full sweep between the turning points -85 and 245 is 330 units, or 44 physics steps.
constexpr float kPinStep = 7.5f;  // local units per physics step
constexpr float kCentre = 80.0f;
constexpr float kLowEnd = -80.0f;
constexpr float kHighEnd = 240.0f;
constexpr int kInterfaceLayer = 5;
constexpr int kRefusingSetupLayer = 12;
}  // namespace

void Meterpinscript::awake() {
    Stopchecking = false;
}

void Meterpinscript::start() {
    if (Gamemanager* gm = Gamemanager::Instance()) Currentgamemanager = gm;
    _pointereventdata = PointerEventData{};
    pointerRecordMade_ = true;
    Delaytimervalue = 0.0f;
    // The meter starts hidden; Gamemanager::lateUpdate shows it when the player's turn comes.
    object().setActive(false);
    if (Metercanvas && UIcontrol::Obj) Metercanvas->camera = UIcontrol::Obj->UIcamera;
    switchCanvas(false);
}

void Meterpinscript::switchCanvas(bool on) {
    if (Metercanvas) Metercanvas->setEnabled(on);
    if (Metercanvasscaler) Metercanvasscaler->setEnabled(on);
}

void Meterpinscript::showLabel(int number) {
    if (Hitpowertext) Hitpowertext->text = std::to_string(number);
}

void Meterpinscript::onEnable() {
    Stopchecking = false;
    // Currentgamemanager may still be empty before start has looked up the director, and the power
    // buttons are then left alone.
    if (Currentgamemanager && Currentgamemanager->_UIcontrolref) {
        Currentgamemanager->_UIcontrolref->Enablepowebutton();
        Currentgamemanager->_UIcontrolref->Showincreasepowerbuttons();
    }
    if (Pinobj) {
        const glm::vec3 p = Pinobj->transform().localPosition();
        // Each showing starts the pin at the centre, the point of full power; Multiplier keeps the
        // direction of the last sweep.
        pinpos = glm::vec3(p.x, kCentre, p.z);
        Pinobj->transform().setLocalPosition(pinpos);
    }
    switchCanvas(true);
}

void Meterpinscript::onDisable() {
    Pinrotation.z = 0.0f;
    if (Pinobj) {
        // An all-zero rotation means "no rotation".
        const float len = glm::length(Pinrotation);
        Pinobj->transform().setLocalRotation(len > 1e-6f ? Pinrotation : glm::quat(1, 0, 0, 0));
    }
    Stopchecking = false;
    switchCanvas(false);
}

void Meterpinscript::Getvalues() {
    if (Gamemanager::Instance()) {
        const int p = Database::GetPlayerpowervalue();
        Hitpower = static_cast<float>(p);
        Initialpower = static_cast<float>(p);
    }
    showLabel(static_cast<int>(Hitpower));
}

void Meterpinscript::fixedUpdate() {
    if (!Currentgamemanager || !Currentgamemanager->Player || Stopchecking || !Pinobj) return;
    const glm::vec3 p = Pinobj->transform().localPosition();
    const float y = p.y + static_cast<float>(Multiplier) * kPinStep;
    pinpos = glm::vec3(p.x, y, p.z);
    // The move of this step stands: the pin reaches −85 and 245 before it turns.
    if (y < kLowEnd) Multiplier = 1;
    if (y > kHighEnd) Multiplier = -1;
    Pinobj->transform().setLocalPosition(pinpos);

    const float d = y > kCentre ? y - kCentre : kCentre - y;
    // Power falls in a straight line with the distance from the centre, reaching half at 160
    // units. With an Initialpower of 50 and the pin at 200, d is 120 and raw is 31.25; that rounds
    // up to 32, and a Powerattackvalue of 2 makes it 64.
    const float raw = Initialpower + Initialpower * (d / -320.0f);
    Hitpower =
        static_cast<float>(static_cast<int>(std::ceil(raw)) * Currentgamemanager->Player->Powerattackvalue);
    // The label holds the stored power while the pin moves; CheckInput replaces it with the power
    // of the kick.
    showLabel(Database::GetPlayerpowervalue());
}

void Meterpinscript::lateUpdate() {
    if (!Currentgamemanager || !Currentgamemanager->Player) return;
    if (Gamemanager::Stopchecking || Gamemanager::Inputrestricted) return;
    kd::Input& input = engine().input();
    if (!input.pointerWentDown()) return;

    _pointereventdata.position = input.pointerPosition();
    if (_Raycaster) {
        const std::vector<kd::UiHit> results = _Raycaster->raycast(_pointereventdata.position);
        // A tap that touches a control on either of these layers belongs to the interface and
        // fires no kick; hits on other layers let it through.
        for (const kd::UiHit& r : results)
            if (r.layer == kInterfaceLayer || r.layer == kRefusingSetupLayer) return;
    }
    if (Stopchecking) return;

    // Pending calls are cancelled before new ones are made, so a second tap before CheckInput has
    // run still leads to one kick and one bonus deduction.
    cancelDelayedCall("CheckInput");
    cancelDelayedCall("disableobjnow");
    callLater("CheckInput", Delaytimervalue);
    callLater("disableobjnow", 1.0f);
    cancelDelayedCall("Checkbonuslevelstuff");
    callLater("Checkbonuslevelstuff", 1.0f);

    if (Currentgamemanager->_UIcontrolref && Currentgamemanager->Isgamestarted) {
        UIcontrol& ui = *Currentgamemanager->_UIcontrolref;
        ui.Disableincreasebuttons();
        if (ui.Isbonuslevel) ui.Enablenoofavailablekicksstrip();
    }
}

void Meterpinscript::CheckInput() {
    Gamemanager* gm = Currentgamemanager.get();
    if (!gm || !gm->Player || !gm->AIplayer) return;
    Basescript& player = *gm->Player;
    Basescript& opponent = *gm->AIplayer;
    // The damage is rounded up to a whole number and stored on the opponent before the kick is
    // started.
    opponent.Applydamagetome = static_cast<int>(std::ceil(Hitpower));
    const float selector = std::fabs(Zvalue);
    if (selector <= 0.1f)
        player.Highkick();
    else if (selector <= 0.3f)
        player.Midkick();
    else
        player.Lowkick();
    player.Isplayerperformedaction = true;
    if (opponent.Checkprediemethod(opponent.Applydamagetome)) {
        // Stored before Checkfinishmove is set, since the director's finishing camera turns toward
        // this yaw: a player facing 30 gives 120.
        gm->rotationvvalue = player.object().transform().eulerAngles().y + 90.0f;
        gm->Checkfinishmove = true;
        engine().clock().setTimeScale(0.75f);
    }
    showLabel(static_cast<int>(Hitpower));
    // Holds the pin where it was tapped until disableobjnow hides the meter, and onDisable clears
    // the flag for the next turn.
    Stopchecking = true;
}

void Meterpinscript::disableobjnow() {
    object().setActive(false);
}

void Meterpinscript::Checkbonuslevelstuff() {
    if (!Currentgamemanager || !Currentgamemanager->_UIcontrolref) return;
    UIcontrol& ui = *Currentgamemanager->_UIcontrolref;
    // Runs once for an accepted tap, whichever kick it gave and whether or not it landed.
    if (ui.Isbonuslevel) ui.SetChecknoofavialblekicks(ui.Checknoofavialblekicks() - 1);
}

bool Meterpinscript::receive(std::string_view op) {
    // The first three names are the strings lateUpdate passes to callLater and cancelDelayedCall;
    // they have to stay in step.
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
    m(Metercanvas);
    m(Metercanvasscaler);
}
