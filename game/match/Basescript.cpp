/*
 * Runs a fighter's health, kicks, reactions and death on one shared set of animation counters,
 * where -1 means no variant. A kick or reaction clears the counters, draws a variant, hands it to
 * the animator and drops Isplayerready; Endofaction brings back the idle state through Resetall. A
 * reaction also takes the damage stored in Applydamagetome, which may lead to the ragdoll and
 * OnDeadmethod. Death disables the animator, and kicks, reactions and resets then return early
 * until Resetplayer enables it again.
 */
#include "game/match/Basescript.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Rigid-body constraint bits: freeze rotation about x (16) and z (64), so a fighter stays upright
// and can still turn to face its opponent.
constexpr int kFreezeRotationXZ = 80;
}  // namespace

int Basescript::randomVariant(int first, int last) {
    // range leaves out its upper end, hence the + 1: (0, 3) asks for range(0, 4) and yields 0 to
    // 3.
    return engine().random().range(first, last + 1);
}

void Basescript::showNumber(const kd::Ref<kd::Text>& label, int number) {
    if (label) label->text = std::to_string(number);
}

void Basescript::Initialze() {
    // Divisor of the bar scale in CHeckhealthvalue, so Healthvalue must be final and above zero by
    // now.
    Initialhealthvalue = Healthvalue;
    Healthbarscalevalue = 1.0f;
    Enableragdollstatus(false);
    Isplayermoving = false;
    // Resetall returns early on a disabled animator, so the counters are set here too, as the
    // multipliers are further down.
    Highkickcount = Midkickcount = Lowkickcount = -1;
    Highkickreactioncount = Midkickreactioncount = Lowkickreactioncount = -1;
    Resetall();
    if (Playeranim) {
        Leftfoot = Playeranim->bone(kd::BoneId::LeftFoot);
        Rightfoot = Playeranim->bone(kd::BoneId::RightFoot);
    }
    Initialposition = object().transform().position();
    Initialrotation = object().transform().worldAngles();
    Powerattackvalue = 1;
    Damagevaluefactor = 1.0f;
    Powerattackreceivevalue = 1;
    Currentplayerrigidbody = object().findComponent<kd::RigidBody>();
    if (Currentplayerrigidbody) Currentplayerrigidbody->setConstraints(kFreezeRotationXZ);
}

void Basescript::Lowkick() {
    if (!Playeranim || !Playeranim->enabled()) return;
    Resetanimalues();
    Lowkickcount = randomVariant(0, 3);
    Playeranim->setInteger("Lowkickcount", Lowkickcount);
    Isplayerready = false;
    if (Currentplayercollider) Currentplayercollider->setRadius(Actionradius);
    Isactionstarted = true;
}

void Basescript::Midkick() {
    if (!Playeranim || !Playeranim->enabled()) return;
    Resetanimalues();
    // A power attack, meaning a Powerattackvalue other than 1, fixes the variant: 14 here, 11 for
    // the high kick. The low kick has no such case.
    Midkickcount = Powerattackvalue != 1 ? 14 : randomVariant(0, 16);
    Playeranim->setInteger("Midkickcount", Midkickcount);
    Isplayerready = false;
    if (Currentplayercollider) Currentplayercollider->setRadius(Actionradius);
    Isactionstarted = true;
}

void Basescript::Highkick() {
    if (!Playeranim || !Playeranim->enabled()) return;
    Resetanimalues();
    Highkickcount = Powerattackvalue != 1 ? 11 : randomVariant(0, 11);
    Playeranim->setInteger("Highkickcount", Highkickcount);
    Isplayerready = false;
    if (Currentplayercollider) Currentplayercollider->setRadius(Actionradius);
    Isactionstarted = true;
}

void Basescript::Lowkickreaction() {
    if (!Playeranim || !Playeranim->enabled()) return;
    Resetanimalues();
    Lowkickreactioncount = randomVariant(0, 6);
    // A power hit narrows the draw to 5 or 6; the mid kick then takes 10 and the high kick 11 to
    // 16. Ordinary hits can draw these variants as well.
    if (Powerattackreceivevalue != 1) Lowkickreactioncount = randomVariant(5, 6);
    Playeranim->setInteger("Lowkickhit", Lowkickreactioncount);
    // Comes after the variant is set, because a fatal hit disables the animator inside this call.
    CHeckhealthvalue(Applydamagetome);
    Isplayerready = false;
}

void Basescript::Midkickreaction() {
    if (!Playeranim || !Playeranim->enabled()) return;
    Resetanimalues();
    Midkickreactioncount = randomVariant(0, 10);
    if (Powerattackreceivevalue != 1) Midkickreactioncount = 10;
    Playeranim->setInteger("Midkickhit", Midkickreactioncount);
    CHeckhealthvalue(Applydamagetome);
    Isplayerready = false;
}

void Basescript::Highkickreaction() {
    if (!Playeranim || !Playeranim->enabled()) return;
    Resetanimalues();
    Highkickreactioncount = randomVariant(0, 16);
    if (Powerattackreceivevalue != 1) Highkickreactioncount = randomVariant(11, 16);
    Playeranim->setInteger("Highkickhit", Highkickreactioncount);
    CHeckhealthvalue(Applydamagetome);
    Isplayerready = false;
}

void Basescript::CHeckhealthvalue(int damagevalue) {
    // Lets the death steps run once, until Resetplayer clears the flag.
    if (Isdead) return;
    // Fractions round up: factor 0.5 on 15 gives 7.5, so 8 is taken, and a full health of 100
    // drops to 92 with a bar scale of 0.92.
    const int dealt = static_cast<int>(std::ceil(static_cast<double>(Damagevaluefactor) * damagevalue));
    Healthvalue -= dealt;
    Healthbarscalevalue = static_cast<float>(Healthvalue) / static_cast<float>(Initialhealthvalue);
    if (Healthvalue > 0) return;

    Isdead = true;
    if (Playeranim) Playeranim->setEnabled(false);
    if (Currentplayercollider) Currentplayercollider->setEnabled(false);
    if (auto* world = engine().subsystem<kd::PhysicsWorld>()) {
        world->setLayerCollision(8, 8, false);
        world->setLayerCollision(8, 9, false);
        world->setLayerCollision(8, 10, false);
    }
    Enableragdollstatus(true);
    // One call per body part, as the fighters have always done: the collapse impulse is applied
    // N times at the same moment, which is what gives it its weight.
    for (std::size_t i = 0; i < Allbodyparts.size(); ++i) callLater("Applyforcenow", 0.1f);
    // Comes last so that a subclass can change what was just done, as the bonus target does with
    // its collider.
    OnDeadmethod();
}

// A forecast that changes nothing and uses the raw damage, without Damagevaluefactor: with 20
// health, 20 counts as fatal and 19 does not.
bool Basescript::Checkprediemethod(int damagevalue) {
    return Healthvalue - damagevalue <= 0;
}

void Basescript::Enableragdollstatus(bool Status) {
    for (auto& part : Allbodyparts) {
        if (!part) continue;
        part->setHasGravity(Status);
        part->setMovedByCode(!Status);
    }
}

// Each queued call pushes all the parts, so ten entries in Allbodyparts mean ten pushes per part.
// At mass 2 and Forcevalue 0.2, one push is 0.4 upward and 2 along the camera's view; without a
// main camera only the upward one remains.
void Basescript::Applyforcenow() {
    kd::Camera* cam = kd::Camera::main(engine());
    const glm::vec3 away = cam ? cam->object().transform().forward() : glm::vec3(0.0f);
    for (auto& part : Allbodyparts) {
        if (!part) continue;
        const float m = part->mass();
        part->addImpulse(glm::vec3(0.0f, 1.0f, 0.0f) * m * Forcevalue);
        part->addImpulse(away * m);
    }
}

void Basescript::Resetanimalues() {
    // A disabled animator leaves the counters untouched, while a missing one still lets the fields
    // be cleared.
    if (Playeranim && !Playeranim->enabled()) return;
    if (Playeranim) Playeranim->setInteger("Idlecount", -1);
    Highkickcount = Midkickcount = Lowkickcount = -1;
    Lowkickreactioncount = Midkickreactioncount = Highkickreactioncount = -1;
    if (!Playeranim) return;
    Playeranim->setInteger("Highkickcount", -1);
    Playeranim->setInteger("Midkickcount", -1);
    Playeranim->setInteger("Lowkickcount", -1);
    Playeranim->setInteger("Lowkickhit", -1);
    Playeranim->setInteger("Midkickhit", -1);
    Playeranim->setInteger("Highkickhit", -1);
    Playeranim->setInteger("Victory", -1);
}

void Basescript::Resetall() {
    if (Playeranim && !Playeranim->enabled()) return;
    Resetanimalues();
    if (Playeranim) Playeranim->setInteger("Idlecount", randomVariant(0, 5));
    Isplayerready = true;
    if (Currentplayercollider) Currentplayercollider->setRadius(Noramlradius);
    Isactionstarted = false;
    for (auto& fx : Fireeffects)
        if (fx) fx->setOn(false);
    for (auto& fx : Defenceeffects)
        if (fx) fx->setOn(false);
    // Power attack and defence end with this reset, so they have to be switched on after it, not
    // before.
    Powerattackvalue = 1;
    Damagevaluefactor = 1.0f;
    Powerattackreceivevalue = 1;
}

void Basescript::Funnyactions() {
    if (Playeranim && !Playeranim->enabled()) return;
    Resetanimalues();
    // Shares Idlecount with the plain idles: 0 to 5 in Resetall, 6 to 13 here.
    if (Playeranim) Playeranim->setInteger("Idlecount", randomVariant(6, 13));
}

void Basescript::Showvitoryanimatin() {
    Resetanimalues();
    if (Playeranim) Playeranim->setInteger("Victory", randomVariant(0, 3));
}

void Basescript::setSceneLayerCollisions(bool eightWithEight) {
    if (auto* world = engine().subsystem<kd::PhysicsWorld>()) {
        world->setLayerCollision(8, 8, eightWithEight);
        world->setLayerCollision(8, 9, false);
        world->setLayerCollision(8, 10, false);
    }
}

// The animator goes on before Resetall, which would otherwise return at once and leave
// Isplayerready false. Healthvalue is not refilled here; if it is still zero or less, even a
// zero-damage CHeckhealthvalue brings death again.
void Basescript::Resetplayer() {
    Isdead = false;
    if (Playeranim) Playeranim->setEnabled(true);
    setSceneLayerCollisions(true);
    Enableragdollstatus(false);
    Isplayermoving = false;
    Isplayerready = false;
    if (Currentplayercollider) Currentplayercollider->setEnabled(true);
    Resetall();
}

void Basescript::Endofaction() {
    Resetall();
}

// Names given to callLater, such as Applyforcenow, must match this table. Where an entry points to
// a virtual method, the subclass's override is what runs.
bool Basescript::receive(std::string_view op) {
    static const kd::Operation<Basescript> ops[] = {
        {"CheckHitanim", &Basescript::CheckHitanim},
        {"Endofaction", &Basescript::Endofaction},
        {"Funnyactions", &Basescript::Funnyactions},
        {"Fallsound", &Basescript::Fallsound},
        {"Playmovesound", &Basescript::Playmovesound},
        {"Kickswish", &Basescript::Kickswish},
        {"Applyforcenow", &Basescript::Applyforcenow},
        {"Showvitoryanimatin", &Basescript::Showvitoryanimatin},
    };
    return kd::dispatch(this, op, ops);
}

void Basescript::remapRefs(const kd::RefRemap& m) {
    m(Healthfillimg);
    m(Healthvaluetext);
    m(Playeranim);
    m(Leftfoot);
    m(Rightfoot);
    m(Fireeffects);
    m(Defenceeffects);
    m(Currentplayerrigidbody);
    m(Allbodyparts);
    m(Currentplayercollider);
}
