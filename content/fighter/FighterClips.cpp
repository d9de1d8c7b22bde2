#include "content/fighter/FighterClips.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtc/constants.hpp>

#include "content/fighter/FighterPose.h"

namespace kd::content {

namespace {

using Cond = AnimationGraph::Condition;
constexpr int kAny = AnimationGraph::kAnyState;

// Hip to ankle of the normal build; the knee bend that lowers the hips by `drop` with the foot
// staying flat where it was. Other builds differ by a few hundredths, which nobody sees.
constexpr float kLeg = 1.97f;

LegPose bent(float drop, float abduct = 10.0f, float twist = 12.0f) {
    const float c = std::clamp(1.0f - drop / kLeg, 0.2f, 1.0f);
    const float a = glm::degrees(std::acos(c));
    return LegPose{a, abduct, twist, 2.0f * a, -a};
}

// ---------------------------------------------------------------- the guard and its idles

ArmPose guardArm() {
    return ArmPose{46, 14, 0, 128, 12};
}

Pose guard() {
    Pose p;
    p.hipsOffset = {0, -0.14f, 0};
    p.spine = {7, 0, 0};
    p.chest = {4, 0, 0};
    p.neck = {-3, 0, 0};
    p.head = {-7, 0, 0};
    p.leftLeg = p.rightLeg = bent(0.14f);
    p.leftArm = p.rightArm = guardArm();
    return p;
}

// Up on the balls of the feet: hips higher, heels lifted.
Pose bounceUp(float lift = 0.08f) {
    Pose p = guard();
    p.hipsOffset.y = -0.14f + lift;
    p.leftLeg = p.rightLeg = bent(0.14f - lift);
    p.leftLeg.ankle += 10;
    p.rightLeg.ankle += 10;
    p.leftArm.flex += 3;
    p.rightArm.flex += 3;
    p.spine.x -= 2;
    return p;
}

ClipBuilder stanceClip() {
    // The state between actions: a slow bounce.
    ClipBuilder c("Stance", 1.0f, true);
    c.key(0.0f, guard()).key(0.5f, bounceUp(0.05f)).key(1.0f, guard());
    c.event(0.0f, "Facenormal");
    return c;
}

ClipBuilder idleBounce() {
    ClipBuilder c("IdleBounce", 0.8f, true);
    c.key(0.0f, guard()).key(0.4f, bounceUp()).key(0.8f, guard());
    c.event(0.0f, "Facenormal");
    return c;
}

ClipBuilder idleShift() {
    // Bouncing while the weight rocks from foot to foot.
    ClipBuilder c("IdleShift", 1.2f, true);
    Pose l = guard(), r = guard(), up = bounceUp();
    l.hipsOffset.x = -0.10f;
    l.spine.z = 4;
    l.chest.y = 6;
    r.hipsOffset.x = 0.10f;
    r.spine.z = -4;
    r.chest.y = -6;
    l.leftLeg = bent(0.18f, 4);
    l.rightLeg = bent(0.10f, 10);
    r.leftLeg = bent(0.10f, 10);
    r.rightLeg = bent(0.18f, 4);
    c.key(0.0f, l).key(0.3f, up).key(0.6f, r).key(0.9f, up).key(1.2f, l);
    c.event(0.0f, "Facenormal");
    return c;
}

ClipBuilder idleBreathe() {
    // Calm, deep breaths; after a while the fighter gets bored (an antic follows).
    ClipBuilder c("IdleBreathe", 3.2f, true);
    Pose in = guard(), out = guard();
    in.chest.x = 0;
    in.hipsOffset.y = -0.12f;
    in.leftLeg = in.rightLeg = bent(0.12f);
    in.leftArm.abduct += 4;
    in.rightArm.abduct += 4;
    in.head.x = -10;
    out.chest.x = 7;
    out.spine.x = 9;
    c.key(0.0f, guard()).key(0.8f, in).key(1.6f, out).key(2.4f, in).key(3.2f, guard());
    c.event(0.0f, "Facenormal");
    c.event(3.2f, "Funnyactions");
    return c;
}

ClipBuilder idleShoulders() {
    // Loosening up: shoulders roll, head turns, feet keep bouncing.
    ClipBuilder c("IdleShoulders", 1.6f, true);
    Pose a = bounceUp(), b = guard(), d = bounceUp();
    a.leftArm.abduct += 10;
    a.leftArm.flex -= 8;
    a.head.y = 12;
    a.neck.z = 6;
    d.rightArm.abduct += 10;
    d.rightArm.flex -= 8;
    d.head.y = -12;
    d.neck.z = -6;
    c.key(0.0f, guard()).key(0.4f, a).key(0.8f, b).key(1.2f, d).key(1.6f, guard());
    c.event(0.0f, "Facenormal");
    return c;
}

ClipBuilder idleGloveTap() {
    // Taps the fists together twice, bounces, and at the end of the pass is ready for an antic.
    ClipBuilder c("IdleGloveTap", 3.2f, true);
    Pose tap = guard(), apart = guard();
    tap.leftArm = tap.rightArm = ArmPose{52, 4, 25, 95, 0};
    apart.leftArm = apart.rightArm = ArmPose{48, 14, 20, 100, 0};
    c.key(0.0f, guard())
        .key(0.3f, apart)
        .key(0.45f, tap, Ease::In)
        .key(0.6f, apart)
        .key(0.75f, tap, Ease::In)
        .key(1.1f, guard())
        .key(1.5f, bounceUp())
        .key(1.9f, guard())
        .key(2.3f, bounceUp())
        .key(2.7f, guard())
        .key(3.0f, bounceUp(0.04f))
        .key(3.2f, guard());
    c.event(0.0f, "Facenormal");
    c.event(3.2f, "Funnyactions");
    return c;
}

// ---------------------------------------------------------------- antics

ClipBuilder anticShrug() {
    ClipBuilder c("AnticShrug", 1.8f);
    Pose s = guard();
    s.hipsOffset.y = -0.08f;
    s.leftLeg = s.rightLeg = bent(0.08f);
    s.leftArm = s.rightArm = ArmPose{20, 30, 70, 85, -20};  // palms up, forearms out
    s.chest = {0, 0, 0};
    s.neck = {0, 0, 10};
    s.head = {-5, 0, 12};
    Pose hold = s;
    hold.leftArm.abduct += 6;
    hold.rightArm.abduct += 6;
    c.key(0.0f, guard()).key(0.45f, s).key(1.1f, hold).key(1.8f, guard());
    return c;
}

ClipBuilder anticTaunt() {
    // "Come on": the right hand beckons, chin up.
    ClipBuilder c("AnticTaunt", 2.0f);
    Pose a = guard();
    a.rightArm = ArmPose{70, 10, -10, 30, -20};
    a.head = {-14, 0, 0};
    a.chest = {-2, -10, 0};
    Pose curl = a;
    curl.rightArm.elbow = 95;
    curl.rightArm.wrist = 30;
    c.key(0.0f, guard()).key(0.35f, a).key(0.6f, curl).key(0.85f, a).key(1.1f, curl).key(1.35f, a);
    c.key(2.0f, guard());
    return c;
}

ClipBuilder anticStretch() {
    // Both arms up high, a lean to each side.
    ClipBuilder c("AnticStretch", 2.4f);
    Pose up = guard();
    up.hipsOffset.y = -0.02f;
    up.leftLeg = up.rightLeg = bent(0.02f, 9, 8);
    up.leftArm = up.rightArm = ArmPose{172, 8, 0, 20, 0};
    up.spine = {-6, 0, 0};
    up.chest = {-4, 0, 0};
    up.head = {-12, 0, 0};
    Pose left = up, right = up;
    left.spine.z = 14;
    left.chest.z = 8;
    right.spine.z = -14;
    right.chest.z = -8;
    c.key(0.0f, guard()).key(0.5f, up).key(1.0f, left).key(1.5f, right).key(1.85f, up).key(2.4f, guard());
    return c;
}

ClipBuilder anticNeck() {
    // Cracks the neck each way and rolls the shoulders.
    ClipBuilder c("AnticNeck", 1.8f);
    Pose l = guard(), r = guard();
    l.neck = {0, 0, 22};
    l.head = {-5, 0, 18};
    l.rightArm.abduct += 12;
    r.neck = {0, 0, -22};
    r.head = {-5, 0, -18};
    r.leftArm.abduct += 12;
    c.key(0.0f, guard())
        .key(0.4f, l, Ease::In)
        .key(0.6f, l)
        .key(1.0f, r, Ease::In)
        .key(1.2f, r)
        .key(1.8f, guard());
    return c;
}

ClipBuilder anticFlex() {
    // Both biceps up, chest out.
    ClipBuilder c("AnticFlex", 2.0f);
    Pose f = guard();
    f.leftArm = f.rightArm = ArmPose{0, 88, -85, 110, 10};
    f.chest = {-8, 0, 0};
    f.spine = {0, 0, 0};
    f.head = {-10, 0, 0};
    f.hipsOffset.y = -0.06f;
    f.leftLeg = f.rightLeg = bent(0.06f, 10, 12);
    Pose squeeze = f;
    squeeze.leftArm.elbow = 128;
    squeeze.rightArm.elbow = 128;
    squeeze.chest.x = -12;
    c.key(0.0f, guard()).key(0.4f, f).key(0.7f, squeeze).key(1.0f, f).key(1.3f, squeeze).key(2.0f, guard());
    return c;
}

ClipBuilder anticKneeLift() {
    // Warms up the legs: knee to the chest on each side.
    ClipBuilder c("AnticKneeLift", 2.2f);
    Pose r = guard(), l = guard();
    r.rightLeg = LegPose{105, 4, 0, 120, 20};
    r.leftLeg = bent(0.05f, 5, 8);
    r.hipsOffset.y = -0.05f;
    l.leftLeg = LegPose{105, 4, 0, 120, 20};
    l.rightLeg = bent(0.05f, 5, 8);
    l.hipsOffset.y = -0.05f;
    c.key(0.0f, guard())
        .key(0.4f, r)
        .key(0.75f, r)
        .key(1.1f, guard())
        .key(1.5f, l)
        .key(1.85f, l)
        .key(2.2f, guard());
    return c;
}

ClipBuilder anticHopDance() {
    // A quick boxer's shuffle on the spot.
    ClipBuilder c("AnticHopDance", 1.6f);
    Pose a = bounceUp(0.14f), b = guard();
    Pose ra = a, la = a;
    ra.rightLeg = LegPose{25, 6, 10, 35, 10};
    la.leftLeg = LegPose{25, 6, 10, 35, 10};
    ra.chest.y = -8;
    la.chest.y = 8;
    c.key(0.0f, guard()).key(0.2f, ra).key(0.4f, b).key(0.6f, la).key(0.8f, b).key(1.0f, ra).key(1.2f, b);
    c.key(1.4f, la).key(1.6f, guard());
    return c;
}

// ---------------------------------------------------------------- victories

ClipBuilder victoryJump() {
    ClipBuilder c("VictoryJump", 1.0f, true);
    Pose crouch = guard(), air = guard();
    crouch.hipsOffset.y = -0.3f;
    crouch.leftLeg = crouch.rightLeg = bent(0.3f);
    crouch.leftArm = crouch.rightArm = ArmPose{60, 20, 0, 110, 0};
    air.hipsOffset.y = 0.45f;
    air.leftLeg = air.rightLeg = LegPose{10, 6, 8, 25, 35};
    air.leftArm = air.rightArm = ArmPose{165, 22, 0, 15, 0};
    air.head = {-15, 0, 0};
    air.chest = {-6, 0, 0};
    c.key(0.0f, crouch).key(0.35f, air, Ease::Out).key(0.7f, crouch, Ease::In).key(1.0f, crouch);
    c.event(0.0f, "Facevictory");
    return c;
}

ClipBuilder victoryFlex() {
    ClipBuilder c("VictoryFlex", 1.6f, true);
    Pose f = guard();
    f.leftArm = f.rightArm = ArmPose{0, 88, -85, 115, 10};
    f.chest = {-10, 0, 0};
    f.spine = {0, 0, 0};
    f.head = {-12, 0, 0};
    f.hipsOffset.y = -0.06f;
    f.leftLeg = f.rightLeg = bent(0.06f, 12, 14);
    Pose g = f;
    g.chest = {-10, 12, 0};
    g.head = {-12, -14, 0};
    g.leftArm.elbow = 130;
    g.rightArm.elbow = 130;
    Pose h = f;
    h.chest = {-10, -12, 0};
    h.head = {-12, 14, 0};
    c.key(0.0f, f).key(0.4f, g).key(0.8f, f).key(1.2f, h).key(1.6f, f);
    c.event(0.0f, "Facevictory");
    return c;
}

ClipBuilder victoryBow() {
    // Fist in palm, a bow, then upright and proud.
    ClipBuilder c("VictoryBow", 2.4f, true);
    Pose upright = guard(), bow = guard();
    upright.hipsOffset.y = -0.02f;
    upright.leftLeg = upright.rightLeg = bent(0.02f, 5, 5);
    upright.leftArm = upright.rightArm = ArmPose{55, 2, 35, 85, 0};
    upright.spine = {0, 0, 0};
    upright.chest = {0, 0, 0};
    upright.head = {-4, 0, 0};
    bow = upright;
    bow.spine = {22, 0, 0};
    bow.chest = {16, 0, 0};
    bow.head = {6, 0, 0};
    c.key(0.0f, upright).key(0.6f, bow).key(1.2f, bow).key(1.8f, upright).key(2.4f, upright);
    c.event(0.0f, "Facevictory");
    return c;
}

ClipBuilder victoryPoint() {
    // One fist to the sky, the other on the hip, bouncing.
    ClipBuilder c("VictoryPoint", 1.2f, true);
    Pose a = guard();
    a.rightArm = ArmPose{170, 12, 0, 5, 0};
    a.leftArm = ArmPose{-10, 35, -60, 100, 0};
    a.chest = {-6, -8, 0};
    a.head = {-16, -6, 0};
    Pose b = a;
    b.hipsOffset.y = -0.04f;
    b.leftLeg = b.rightLeg = bent(0.04f);
    b.rightArm.abduct = 4;
    c.key(0.0f, a).key(0.6f, b).key(1.2f, a);
    c.event(0.0f, "Facevictory");
    return c;
}

// ---------------------------------------------------------------- walk

ClipBuilder walkClip() {
    // A boxer's step in guard; the root moves 2.5 units per second toward whatever it faces.
    ClipBuilder c("Walk", 0.72f, true);
    Pose r = guard(), pass = guard(), l = guard(), pass2 = guard();
    r.rightLeg = LegPose{28, 5, 8, 14, -18};
    r.leftLeg = LegPose{-12, 5, 8, 26, 18};
    r.chest.y = -6;
    pass.hipsOffset.y = -0.08f;
    pass.rightLeg = bent(0.08f, 5, 8);
    pass.leftLeg = LegPose{32, 5, 8, 62, 0};
    l = r.mirrored();
    pass2 = pass.mirrored();
    c.key(0.0f, r).key(0.18f, pass).key(0.36f, l).key(0.54f, pass2).key(0.72f, r);
    c.root(0.0f, {0, 0, 0}, Ease::Linear).root(0.72f, {0, 0, 1.8f}, Ease::Linear);
    c.event(0.0f, "Facenormal");
    return c;
}

// ---------------------------------------------------------------- kicks
//
// Every kick: guard, anticipation (a chamber of the knee), a fast strike into the impact pose where
// "CheckHitanim" fires, a short hold, a re-chamber and the recovery, "Endofaction" at the end. The
// root steps in toward the opponent for the strike and back out for the recovery (net zero), so at
// the fighting distance of 5 the foot meets the opponent's shins, belly or head.

struct KickTiming {
    float chamber, strike, hold, rechamber, end;
};
constexpr KickTiming kKick{0.20f, 0.29f, 0.41f, 0.58f, 0.95f};

ClipBuilder kickClip(const std::string& name, const KickTiming& t, const Pose& chamber, const Pose& strike,
                     const Pose& rechamber, float lunge) {
    ClipBuilder c(name, t.end);
    Pose hold = strike;
    c.key(0.0f, guard())
        .key(t.chamber, chamber, Ease::Out)
        .key(t.strike, strike, Ease::In)
        .key(t.hold, hold)
        .key(t.rechamber, rechamber)
        .key(t.end, guard());
    c.root(0.0f, {0, 0, 0}).root(t.strike, {0, 0, lunge}).root(t.hold, {0, 0, lunge}).root(t.end, {0, 0, 0});
    c.event(0.0f, "Facenormal");
    c.event(t.strike, "CheckHitanim");
    c.event(t.end, "Endofaction");
    return c;
}

// Arms during a kick: the lead arm guards the face, the other swings back for balance.
void kickArms(Pose& p, float swing) {
    p.leftArm = ArmPose{45, 20, 0, 115, 10};
    p.rightArm = ArmPose{-swing, 28, 0, 70, 0};
}

ClipBuilder lowRoundKick() {
    // A low round kick: the shin whips in at the opponent's shin.
    Pose ch = guard(), st = guard(), re = guard();
    ch.hipsOffset = {0, -0.12f, 0.35f};
    ch.hips = {0, -35, 0};
    ch.chest = {4, 25, 0};
    ch.head = {-7, 10, 0};
    ch.leftLeg = bent(0.10f, 4, 20);
    ch.rightLeg = LegPose{35, 35, 0, 95, 20};
    kickArms(ch, 10);
    st.hipsOffset = {0, -0.06f, 0.85f};
    st.hips = {0, -70, 0};
    st.spine = {4, 0, 10};
    st.chest = {2, 45, 0};
    st.head = {-6, 20, 0};
    st.leftLeg = bent(0.06f, 2, 30);
    st.rightLeg = LegPose{22, 58, 0, 8, 35};
    kickArms(st, 30);
    re = mix(ch, guard(), 0.3f);
    return kickClip("LowRoundKick", kKick, ch, st, re, 1.3f);
}

ClipBuilder lowSnapKick() {
    // A front snap kick to the shin: knee up, then the instep flicks out.
    Pose ch = guard(), st = guard(), re = guard();
    ch.hipsOffset = {0, -0.10f, 0.3f};
    ch.leftLeg = bent(0.10f, 5, 12);
    ch.rightLeg = LegPose{75, 2, 0, 115, 25};
    ch.spine = {2, 0, 0};
    kickArms(ch, 10);
    st.hipsOffset = {0, -0.08f, 1.6f};
    st.spine = {-4, 0, 0};
    st.leftLeg = bent(0.08f, 5, 14);
    st.rightLeg = LegPose{48, 2, 0, 4, 45};
    kickArms(st, 25);
    re = ch;
    return kickClip("LowSnapKick", kKick, ch, st, re, 1.3f);
}

ClipBuilder lowStompKick() {
    // Side-on, the heel stamps at the opponent's knee.
    Pose ch = guard(), st = guard(), re = guard();
    ch.hipsOffset = {0, -0.12f, 0.3f};
    ch.hips = {0, -80, 0};
    ch.chest = {4, 50, 0};
    ch.head = {-7, 30, 0};
    ch.leftLeg = bent(0.10f, 4, 15);
    ch.rightLeg = LegPose{70, 35, 0, 125, -10};
    kickArms(ch, 5);
    st.hipsOffset = {0, -0.05f, 0.8f};
    st.hips = {0, -85, 0};
    st.spine = {0, 0, 16};
    st.chest = {2, 55, 0};
    st.head = {-6, 30, -10};
    st.leftLeg = bent(0.05f, 2, 15);
    st.rightLeg = LegPose{8, 62, 0, 2, -20};
    kickArms(st, 20);
    re = ch;
    return kickClip("LowStompKick", kKick, ch, st, re, 1.3f);
}

ClipBuilder midTeep() {
    // The push kick: knee to the chest, then the sole drives into the belly.
    Pose ch = guard(), st = guard(), re = guard();
    ch.hipsOffset = {0, -0.06f, 0.35f};
    ch.leftLeg = bent(0.06f, 5, 12);
    ch.rightLeg = LegPose{100, 2, 0, 125, -10};
    ch.spine = {-4, 0, 0};
    kickArms(ch, 5);
    st.hipsOffset = {0, 0.12f, 1.15f};
    st.spine = {-14, 0, 0};
    st.chest = {-4, 0, 0};
    st.head = {4, 0, 0};
    st.leftLeg = LegPose{0, 4, 14, 4, 22};  // up on the ball of the standing foot
    st.rightLeg = LegPose{98, 2, 0, 2, -35};
    kickArms(st, 15);
    re = ch;
    return kickClip("MidTeep", kKick, ch, st, re, 1.35f);
}

ClipBuilder midRoundKick() {
    // The body kick: hips turn over, the shin slices in at belly height.
    Pose ch = guard(), st = guard(), re = guard();
    ch.hipsOffset = {0, -0.10f, 0.35f};
    ch.hips = {0, -50, 0};
    ch.chest = {4, 35, 0};
    ch.head = {-7, 15, 0};
    ch.leftLeg = bent(0.08f, 3, 20);
    ch.rightLeg = LegPose{30, 70, 0, 110, 20};
    kickArms(ch, 10);
    st.hipsOffset = {0, 0.1f, 0.8f};
    st.hips = {0, -85, 0};
    st.spine = {2, 0, 16};
    st.chest = {2, 55, 8};
    st.head = {-6, 25, 0};
    st.leftLeg = LegPose{0, 2, 25, 4, 20};
    st.rightLeg = LegPose{14, 100, 0, 6, 35};
    kickArms(st, 40);
    re = mix(ch, guard(), 0.25f);
    return kickClip("MidRoundKick", kKick, ch, st, re, 1.3f);
}

ClipBuilder midSideKick() {
    // Side-on, knee chambered to the chest, the heel thrusts straight into the belly.
    Pose ch = guard(), st = guard(), re = guard();
    ch.hipsOffset = {0, -0.10f, 0.3f};
    ch.hips = {0, -85, 0};
    ch.chest = {2, 55, 0};
    ch.head = {-7, 30, 0};
    ch.leftLeg = bent(0.08f, 3, 15);
    ch.rightLeg = LegPose{70, 50, 0, 130, -15};
    kickArms(ch, 5);
    st.hipsOffset = {0, 0.1f, 0.75f};
    st.hips = {0, -88, 0};
    st.spine = {0, 0, 24};
    st.chest = {0, 55, 6};
    st.head = {-4, 30, -16};
    st.leftLeg = LegPose{0, 2, 15, 4, 20};
    st.rightLeg = LegPose{4, 98, 0, 0, -20};
    kickArms(st, 15);
    re = ch;
    return kickClip("MidSideKick", kKick, ch, st, re, 1.3f);
}

ClipBuilder powerSpinBackKick() {
    // The power body kick: a deep coil, a full turn, the heel driven backward into the belly,
    // and round again to face the opponent.
    ClipBuilder c("PowerSpinBackKick", 1.35f);
    Pose coil = guard(), turn = guard(), st = guard(), hold = guard(), back = guard(), land = guard();
    coil.hipsOffset = {0, -0.32f, 0.1f};
    coil.hips = {0, 55, 0};
    coil.chest = {10, -30, 0};
    coil.head = {-8, -25, 0};
    coil.leftLeg = coil.rightLeg = bent(0.32f);
    coil.leftArm = ArmPose{60, 30, 0, 120, 10};
    coil.rightArm = ArmPose{30, 20, 0, 125, 10};
    turn.hipsOffset = {0, -0.10f, 0.4f};
    turn.hips = {0, 140, 0};
    turn.chest = {10, 20, 0};
    turn.head = {-8, 30, 0};
    turn.leftLeg = bent(0.10f, 3, 10);
    turn.rightLeg = LegPose{75, 10, 0, 125, -10};
    kickArms(turn, 5);
    st.hipsOffset = {0, 0.2f, 1.0f};
    st.hips = {0, 180, 0};
    st.spine = {24, 0, 0};
    st.chest = {10, 20, 0};
    st.head = {-20, 45, 0};
    st.leftLeg = bent(0.02f, 3, 10);
    st.rightLeg = LegPose{-88, 4, 0, 0, -35};
    st.leftArm = ArmPose{40, 35, 0, 110, 10};
    st.rightArm = ArmPose{20, 45, 0, 90, 0};
    hold = st;
    hold.rightLeg.flex = -92;
    back = turn;
    back.hips = {0, 270, 0};
    back.hipsOffset = {0, -0.12f, 0.3f};
    back.chest = {4, 10, 0};
    back.head = {-7, 0, 0};
    land = guard();
    land.hipsOffset.y = -0.22f;
    land.leftLeg = land.rightLeg = bent(0.22f);
    land.hips = {0, 360, 0};
    c.key(0.0f, guard())
        .key(0.32f, coil, Ease::Out)
        .key(0.5f, turn, Ease::In)
        .key(0.6f, st, Ease::Out)
        .key(0.76f, hold)
        .key(0.98f, back)
        .key(1.16f, land)
        .key(1.35f, guard());
    c.root(0.0f, {0, 0, 0}).root(0.6f, {0, 0, 1.4f}).root(0.76f, {0, 0, 1.4f}).root(1.35f, {0, 0, 0});
    c.event(0.0f, "Facenormal");
    c.event(0.6f, "CheckHitanim");
    c.event(1.35f, "Endofaction");
    return c;
}

ClipBuilder highRoundKick() {
    // A leaping round kick: up off the standing foot, the shin comes round at the head.
    Pose ch = guard(), st = guard(), re = guard();
    ch.hipsOffset = {0, 0.0f, 0.4f};
    ch.hips = {0, -55, 0};
    ch.chest = {0, 35, 12};
    ch.head = {-7, 15, 0};
    ch.leftLeg = bent(0.02f, 3, 20);
    ch.leftLeg.ankle += 25;
    ch.rightLeg = LegPose{30, 100, 0, 120, 20};
    kickArms(ch, 10);
    st.hipsOffset = {0, 0.62f, 1.05f};
    st.hips = {0, -85, 0};
    st.spine = {0, 0, 24};
    st.chest = {0, 55, 14};
    st.head = {-6, 25, -18};
    st.leftLeg = LegPose{6, 2, 25, 10, 40};
    st.rightLeg = LegPose{12, 134, 0, 4, 35};
    kickArms(st, 45);
    re = mix(ch, guard(), 0.2f);
    return kickClip("HighRoundKick", kKick, ch, st, re, 1.4f);
}

ClipBuilder highJumpFrontKick() {
    // A flying front kick: the rear knee tucks, the kicking sole flies at the face.
    Pose ch = guard(), st = guard(), re = guard();
    ch.hipsOffset = {0, -0.26f, 0.3f};
    ch.leftLeg = ch.rightLeg = bent(0.26f);
    ch.rightLeg = LegPose{85, 2, 0, 125, 0};
    ch.spine = {12, 0, 0};
    kickArms(ch, 5);
    st.hipsOffset = {0, 0.82f, 1.4f};
    st.spine = {-22, 0, 0};
    st.chest = {-6, 0, 0};
    st.head = {14, 0, 0};
    st.leftLeg = LegPose{80, 4, 0, 135, 30};
    st.rightLeg = LegPose{134, 2, 0, 0, -25};
    st.leftArm = ArmPose{60, 30, 0, 100, 0};
    st.rightArm = ArmPose{-30, 40, 0, 60, 0};
    re = guard();
    re.hipsOffset = {0, -0.28f, 0.4f};
    re.leftLeg = re.rightLeg = bent(0.28f);
    return kickClip("HighJumpFrontKick", kKick, ch, st, re, 1.4f);
}

ClipBuilder highAxeKick() {
    // A jumping axe kick: the straight leg swings up past the head and chops down onto it.
    ClipBuilder c("HighAxeKick", 1.0f);
    Pose up = guard(), st = guard(), hold = guard(), re = guard();
    up.hipsOffset = {0, 0.35f, 0.55f};
    up.spine = {-16, 0, 0};
    up.head = {10, 0, 0};
    up.leftLeg = LegPose{2, 3, 10, 8, 35};
    up.rightLeg = LegPose{170, 10, 0, 0, 20};
    kickArms(up, 20);
    st.hipsOffset = {0, 0.8f, 1.4f};
    st.spine = {-8, 0, 0};
    st.head = {8, 0, 0};
    st.leftLeg = LegPose{6, 3, 10, 20, 40};
    st.rightLeg = LegPose{134, 2, 0, 0, 15};
    kickArms(st, 35);
    hold = st;
    hold.rightLeg.flex = 126;
    hold.hipsOffset.y = 0.55f;
    re = guard();
    re.hipsOffset = {0, -0.28f, 0.35f};
    re.leftLeg = re.rightLeg = bent(0.28f);
    c.key(0.0f, guard())
        .key(0.26f, up, Ease::Out)
        .key(0.34f, st, Ease::In)
        .key(0.46f, hold)
        .key(0.62f, re)
        .key(1.0f, guard());
    c.root(0.0f, {0, 0, 0}).root(0.34f, {0, 0, 1.4f}).root(0.46f, {0, 0, 1.4f}).root(1.0f, {0, 0, 0});
    c.event(0.0f, "Facenormal");
    c.event(0.34f, "CheckHitanim");
    c.event(1.0f, "Endofaction");
    return c;
}

ClipBuilder powerSpinJumpKick() {
    // The power head kick: a deep crouch, a leaping full turn, the heel hooks round at the head.
    ClipBuilder c("PowerSpinJumpKick", 1.45f);
    Pose crouch = guard(), t1 = guard(), t2 = guard(), st = guard(), fol = guard(), land = guard();
    crouch.hipsOffset = {0, -0.42f, 0.1f};
    crouch.hips = {0, 40, 0};
    crouch.chest = {14, -25, 0};
    crouch.head = {-10, -15, 0};
    crouch.leftLeg = crouch.rightLeg = bent(0.42f);
    crouch.leftArm = ArmPose{70, 35, 0, 110, 10};
    crouch.rightArm = ArmPose{10, 35, 0, 120, 10};
    t1.hipsOffset = {0, 0.5f, 0.5f};
    t1.hips = {0, 130, 0};
    t1.chest = {0, 10, 10};
    t1.head = {-6, 30, 0};
    t1.leftLeg = LegPose{60, 10, 0, 110, 30};
    t1.rightLeg = LegPose{20, 60, 0, 60, 30};
    kickArms(t1, 10);
    t2 = t1;
    t2.hips = {0, 215, 0};
    t2.hipsOffset = {0, 0.9f, 0.85f};
    t2.rightLeg = LegPose{15, 110, 0, 30, 30};
    st.hipsOffset = {0, 1.0f, 1.05f};
    st.hips = {0, 280, 0};
    st.spine = {0, 0, 26};
    st.chest = {0, 30, 14};
    st.head = {-6, 30, -16};
    st.leftLeg = LegPose{70, 10, 0, 120, 30};
    st.rightLeg = LegPose{10, 132, 0, 2, 30};
    kickArms(st, 45);
    fol = st;
    fol.hips = {0, 315, 0};
    fol.hipsOffset = {0, 0.7f, 0.95f};
    fol.rightLeg = LegPose{20, 95, 0, 40, 20};
    land = guard();
    land.hips = {0, 360, 0};
    land.hipsOffset = {0, -0.36f, 0.3f};
    land.leftLeg = land.rightLeg = bent(0.36f);
    land.spine = {16, 0, 0};
    c.key(0.0f, guard())
        .key(0.34f, crouch, Ease::Out)
        .key(0.5f, t1, Ease::Out)
        .key(0.6f, t2, Ease::Linear)
        .key(0.68f, st, Ease::Out)
        .key(0.82f, fol)
        .key(1.05f, land, Ease::In)
        .key(1.45f, guard());
    c.root(0.0f, {0, 0, 0}).root(0.68f, {0, 0, 1.4f}).root(0.82f, {0, 0, 1.4f}).root(1.45f, {0, 0, 0});
    c.event(0.0f, "Facenormal");
    c.event(0.68f, "CheckHitanim");
    c.event(1.45f, "Endofaction");
    return c;
}

// ---------------------------------------------------------------- reactions
//
// The hit part snaps back at once, the body is pushed a step away (root motion, more for the power
// hits), then recovers to the guard; "Endofaction" at the end.

ClipBuilder reactionClip(const std::string& name, float length, const Pose& snap, const Pose& stagger,
                         float push) {
    ClipBuilder c(name, length);
    const float snapAt = 0.07f;
    c.key(0.0f, guard())
        .key(snapAt, snap, Ease::Out)
        .key(snapAt + 0.12f, snap)
        .key(length * 0.55f, stagger)
        .key(length, guard());
    c.root(0.0f, {0, 0, 0}).root(length * 0.5f, {0, 0, -push}, Ease::Out).root(length, {0, 0, -push});
    c.event(0.0f, "Facehit");
    c.event(length * 0.8f, "Facenormal");
    c.event(length, "Endofaction");
    return c;
}

ClipBuilder lowHitLegSwept() {
    // The kicked shin is knocked back; a hop on the other foot.
    Pose s = guard(), st = guard();
    s.hipsOffset = {0, -0.05f, -0.05f};
    s.rightLeg = LegPose{-28, 12, 0, 50, 10};
    s.leftLeg = bent(0.05f, 6, 10);
    s.spine = {16, 0, 0};
    s.chest = {8, 10, 0};
    s.head = {5, 0, 0};
    s.leftArm = ArmPose{30, 40, 0, 70, 0};
    s.rightArm = ArmPose{20, 45, 0, 60, 0};
    st = s;
    st.hipsOffset = {0, 0.06f, -0.1f};
    st.rightLeg = LegPose{10, 8, 0, 40, 10};
    st.leftLeg = LegPose{5, 6, 10, 15, 25};
    return reactionClip("LowHitSwept", 0.85f, s, st, 0.4f);
}

ClipBuilder lowHitKneeBuckle() {
    // The knee gives: a dip on the kicked leg, the body folds over it.
    Pose s = guard(), st = guard();
    s.hipsOffset = {0.05f, -0.42f, -0.08f};
    s.rightLeg = bent(0.55f, 10, 0);
    s.leftLeg = bent(0.3f, 6, 10);
    s.spine = {22, 0, -6};
    s.chest = {10, 0, 0};
    s.head = {10, 0, 0};
    s.rightArm = ArmPose{40, 15, 0, 30, 0};
    s.leftArm = ArmPose{45, 25, 0, 60, 0};
    st = mix(s, guard(), 0.5f);
    return reactionClip("LowHitBuckle", 0.9f, s, st, 0.3f);
}

ClipBuilder lowHitHop() {
    // Hopping on one foot, both hands to the kicked shin.
    ClipBuilder c("LowHitHop", 1.0f);
    Pose s = guard(), hop = guard();
    s.hipsOffset = {0, -0.06f, -0.05f};
    s.rightLeg = LegPose{55, 8, 0, 95, 10};
    s.leftLeg = bent(0.06f, 4, 8);
    s.spine = {28, 0, 0};
    s.chest = {12, 0, 0};
    s.head = {-10, 0, 0};
    s.leftArm = s.rightArm = ArmPose{40, 12, 0, 20, 0};
    hop = s;
    hop.hipsOffset.y = 0.16f;
    hop.leftLeg = LegPose{4, 4, 8, 14, 30};
    c.key(0.0f, guard()).key(0.08f, s, Ease::Out).key(0.3f, hop).key(0.45f, s).key(0.62f, hop).key(0.76f, s);
    c.key(1.0f, guard());
    c.root(0.0f, {0, 0, 0})
        .root(0.3f, {0, 0, -0.3f}, Ease::Out)
        .root(0.62f, {0, 0, -0.5f})
        .root(1.0f, {0, 0, -0.5f});
    c.event(0.0f, "Facehit");
    c.event(0.8f, "Facenormal");
    c.event(1.0f, "Endofaction");
    return c;
}

ClipBuilder lowHitPowerSweep() {
    // Both legs taken: the fighter nearly goes down and stumbles well back.
    ClipBuilder c("LowHitPowerSweep", 1.3f);
    Pose s = guard(), low = guard(), step = guard();
    s.hipsOffset = {0, 0.1f, -0.1f};
    s.rightLeg = LegPose{-35, 10, 0, 60, 20};
    s.leftLeg = LegPose{-15, 10, 0, 30, 20};
    s.spine = {-10, 0, 8};
    s.chest = {-12, 0, 0};
    s.head = {-15, 0, 0};
    s.leftArm = ArmPose{90, 70, 0, 20, 0};
    s.rightArm = ArmPose{120, 60, 0, 10, 0};
    low.hipsOffset = {0, -0.75f, -0.15f};
    low.rightLeg = bent(0.75f, 14, 10);
    low.leftLeg = LegPose{60, 10, 10, 130, -40};
    low.spine = {30, 0, 0};
    low.chest = {14, 0, 0};
    low.head = {-12, 0, 0};
    low.leftArm = ArmPose{55, 40, 0, 40, 0};
    low.rightArm = ArmPose{20, 30, 0, 10, 0};  // a hand down to catch the fall
    step = mix(low, guard(), 0.6f);
    c.key(0.0f, guard()).key(0.08f, s, Ease::Out).key(0.2f, s).key(0.45f, low, Ease::In).key(0.75f, low);
    c.key(1.0f, step).key(1.3f, guard());
    c.root(0.0f, {0, 0, 0}).root(0.5f, {0, 0, -1.1f}, Ease::Out).root(1.3f, {0, 0, -1.2f});
    c.event(0.0f, "Facehit");
    c.event(1.05f, "Facenormal");
    c.event(1.3f, "Endofaction");
    return c;
}

ClipBuilder midHitFold() {
    // Folded over the belly, hands to it.
    Pose s = guard(), st = guard();
    s.hipsOffset = {0, -0.16f, -0.3f};
    s.leftLeg = s.rightLeg = bent(0.16f);
    s.spine = {30, 0, 0};
    s.chest = {22, 0, 0};
    s.neck = {10, 0, 0};
    s.head = {-20, 0, 0};
    s.leftArm = s.rightArm = ArmPose{35, 6, 30, 100, 0};
    st = mix(s, guard(), 0.4f);
    return reactionClip("MidHitFold", 0.85f, s, st, 0.45f);
}

ClipBuilder midHitTwist() {
    // Folded and turned away from the kick.
    Pose s = guard(), st = guard();
    s.hipsOffset = {0.05f, -0.14f, -0.25f};
    s.hips = {0, 18, 0};
    s.leftLeg = s.rightLeg = bent(0.14f);
    s.spine = {26, 15, -8};
    s.chest = {16, 18, 0};
    s.head = {-10, 10, 10};
    s.leftArm = ArmPose{30, 10, 30, 100, 0};
    s.rightArm = ArmPose{60, 50, 0, 30, 0};
    st = mix(s, guard(), 0.45f);
    return reactionClip("MidHitTwist", 0.85f, s, st, 0.45f);
}

ClipBuilder midHitStagger() {
    // Pushed back: the hips go first, a step back, arms thrown forward.
    ClipBuilder c("MidHitStagger", 1.0f);
    Pose s = guard(), step = guard();
    s.hipsOffset = {0, -0.18f, -0.4f};
    s.leftLeg = LegPose{30, 6, 8, 50, -10};
    s.rightLeg = bent(0.18f);
    s.spine = {26, 0, 0};
    s.chest = {16, 0, 0};
    s.head = {-16, 0, 0};
    s.leftArm = s.rightArm = ArmPose{75, 20, 0, 40, 0};
    step = s;
    step.hipsOffset = {0, -0.12f, -0.1f};
    step.leftLeg = bent(0.12f);
    step.rightLeg = LegPose{-20, 6, 8, 30, 10};
    c.key(0.0f, guard()).key(0.07f, s, Ease::Out).key(0.25f, s).key(0.5f, step).key(1.0f, guard());
    c.root(0.0f, {0, 0, 0}).root(0.45f, {0, 0, -0.7f}, Ease::Out).root(1.0f, {0, 0, -0.75f});
    c.event(0.0f, "Facehit");
    c.event(0.8f, "Facenormal");
    c.event(1.0f, "Endofaction");
    return c;
}

ClipBuilder midHitDeep() {
    // Doubled over with a knee dip.
    Pose s = guard(), st = guard();
    s.hipsOffset = {0, -0.4f, -0.25f};
    s.leftLeg = bent(0.45f);
    s.rightLeg = bent(0.35f);
    s.spine = {36, 0, 0};
    s.chest = {24, 0, 0};
    s.neck = {14, 0, 0};
    s.head = {-14, 0, 0};
    s.leftArm = s.rightArm = ArmPose{25, 8, 35, 110, 0};
    st = mix(s, guard(), 0.35f);
    return reactionClip("MidHitDeep", 0.95f, s, st, 0.4f);
}

ClipBuilder midHitPower() {
    // Blasted back: folded in two, feet sliding, almost sitting down.
    ClipBuilder c("MidHitPower", 1.35f);
    Pose s = guard(), slide = guard(), rise = guard();
    s.hipsOffset = {0, -0.3f, -0.7f};
    s.leftLeg = s.rightLeg = bent(0.3f);
    s.leftLeg.flex += 25;
    s.rightLeg.flex += 25;
    s.spine = {44, 0, 0};
    s.chest = {26, 0, 0};
    s.neck = {10, 0, 0};
    s.head = {-24, 0, 0};
    s.leftArm = s.rightArm = ArmPose{100, 15, 0, 15, 0};
    slide = s;
    slide.hipsOffset = {0, -0.55f, -0.4f};
    slide.leftLeg = bent(0.55f);
    slide.rightLeg = bent(0.55f);
    rise = mix(slide, guard(), 0.5f);
    c.key(0.0f, guard())
        .key(0.08f, s, Ease::Out)
        .key(0.35f, s)
        .key(0.65f, slide)
        .key(1.0f, rise)
        .key(1.35f, guard());
    c.root(0.0f, {0, 0, 0}).root(0.6f, {0, 0, -1.45f}, Ease::Out).root(1.35f, {0, 0, -1.5f});
    c.event(0.0f, "Facehit");
    c.event(1.1f, "Facenormal");
    c.event(1.35f, "Endofaction");
    return c;
}

ClipBuilder highHitSnapBack() {
    // Head snapped back, arms up, a step away.
    Pose s = guard(), st = guard();
    s.hipsOffset = {0, -0.1f, -0.1f};
    s.leftLeg = s.rightLeg = bent(0.1f);
    s.spine = {-12, 0, 0};
    s.chest = {-14, 0, 0};
    s.neck = {-22, 0, 0};
    s.head = {-30, 0, 0};
    s.leftArm = ArmPose{70, 45, 0, 50, 0};
    s.rightArm = ArmPose{80, 40, 0, 40, 0};
    st = mix(s, guard(), 0.5f);
    return reactionClip("HighHitSnapBack", 0.85f, s, st, 0.4f);
}

ClipBuilder highHitSide() {
    // Head knocked to the side, the chest turning with it.
    Pose s = guard(), st = guard();
    s.hipsOffset = {0.12f, -0.12f, -0.08f};
    s.leftLeg = s.rightLeg = bent(0.12f);
    s.spine = {0, 14, -8};
    s.chest = {0, 22, -10};
    s.neck = {0, 20, -18};
    s.head = {0, 25, -28};
    s.leftArm = ArmPose{55, 60, 0, 40, 0};
    s.rightArm = ArmPose{40, 20, 0, 100, 0};
    st = mix(s, guard(), 0.5f);
    return reactionClip("HighHitSide", 0.85f, s, st, 0.4f);
}

ClipBuilder highHitSpin() {
    // Spun half round by the blow, then back to face the kicker.
    ClipBuilder c("HighHitSpin", 1.05f);
    Pose s = guard(), far = guard(), back = guard();
    s.hipsOffset = {0, -0.12f, -0.1f};
    s.hips = {0, 50, 0};
    s.leftLeg = s.rightLeg = bent(0.12f);
    s.chest = {0, 30, -10};
    s.neck = {0, 20, -15};
    s.head = {-10, 25, -20};
    s.leftArm = ArmPose{60, 70, 0, 30, 0};
    s.rightArm = ArmPose{30, 30, 0, 80, 0};
    far = s;
    far.hips = {0, 95, 0};
    far.spine = {20, 0, 0};
    back = mix(far, guard(), 0.5f);
    back.hips = {0, 40, 0};
    c.key(0.0f, guard()).key(0.08f, s, Ease::Out).key(0.3f, far).key(0.6f, back).key(1.05f, guard());
    c.root(0.0f, {0, 0, 0}).root(0.45f, {0, 0, -0.55f}, Ease::Out).root(1.05f, {0, 0, -0.6f});
    c.event(0.0f, "Facehit");
    c.event(0.85f, "Facenormal");
    c.event(1.05f, "Endofaction");
    return c;
}

ClipBuilder highHitKnockBack() {
    // Rocked back on the heels, arms windmilling, a big step back.
    ClipBuilder c("HighHitKnockBack", 1.05f);
    Pose s = guard(), wind = guard(), step = guard();
    s.hipsOffset = {0, -0.05f, -0.15f};
    s.leftLeg = LegPose{20, 6, 8, 10, -20};
    s.rightLeg = bent(0.05f);
    s.spine = {-18, 0, 0};
    s.chest = {-14, 0, 0};
    s.neck = {-20, 0, 0};
    s.head = {-25, 0, 0};
    s.leftArm = ArmPose{130, 40, 0, 10, 0};
    s.rightArm = ArmPose{100, 50, 0, 10, 0};
    wind = s;
    wind.leftArm = ArmPose{40, 80, 0, 10, 0};
    wind.rightArm = ArmPose{160, 30, 0, 10, 0};
    step = mix(s, guard(), 0.55f);
    step.rightLeg = LegPose{-18, 6, 8, 25, 10};
    c.key(0.0f, guard()).key(0.08f, s, Ease::Out).key(0.3f, wind).key(0.55f, step).key(1.05f, guard());
    c.root(0.0f, {0, 0, 0}).root(0.5f, {0, 0, -0.75f}, Ease::Out).root(1.05f, {0, 0, -0.8f});
    c.event(0.0f, "Facehit");
    c.event(0.85f, "Facenormal");
    c.event(1.05f, "Endofaction");
    return c;
}

ClipBuilder highHitPowerFall() {
    // Nearly floored: head whipped back, the body drops to a knee with a hand down, and gets up.
    ClipBuilder c("HighHitPowerFall", 1.5f);
    Pose s = guard(), down = guard(), up = guard();
    s.hipsOffset = {0, -0.05f, -0.3f};
    s.leftLeg = LegPose{30, 8, 8, 20, -20};
    s.rightLeg = bent(0.05f);
    s.spine = {-16, 0, 6};
    s.chest = {-18, 0, 0};
    s.neck = {-14, 0, 0};
    s.head = {-20, 0, 0};
    s.leftArm = ArmPose{140, 50, 0, 10, 0};
    s.rightArm = ArmPose{120, 60, 0, 10, 0};
    down.hipsOffset = {0, -0.95f, -0.35f};
    down.rightLeg = LegPose{-10, 8, 0, 120, 30};  // knee to the floor
    down.leftLeg = LegPose{70, 8, 8, 110, -40};
    down.spine = {24, 0, 0};
    down.chest = {12, 0, 0};
    down.head = {-18, 0, 0};
    down.rightArm = ArmPose{30, 30, 0, 5, 0};
    down.leftArm = ArmPose{50, 30, 0, 60, 0};
    up = mix(down, guard(), 0.6f);
    c.key(0.0f, guard()).key(0.09f, s, Ease::Out).key(0.28f, s).key(0.55f, down, Ease::In).key(0.85f, down);
    c.key(1.15f, up).key(1.5f, guard());
    c.root(0.0f, {0, 0, 0}).root(0.55f, {0, 0, -1.3f}, Ease::Out).root(1.5f, {0, 0, -1.35f});
    c.event(0.0f, "Facehit");
    c.event(1.2f, "Facenormal");
    c.event(1.5f, "Endofaction");
    return c;
}

ClipBuilder highHitPowerSpin() {
    // Spun right round and thrown back.
    ClipBuilder c("HighHitPowerSpin", 1.4f);
    Pose a = guard(), b = guard(), d = guard(), e = guard();
    a.hipsOffset = {0, 0.05f, -0.15f};
    a.hips = {0, 70, 0};
    a.leftLeg = LegPose{10, 15, 0, 20, 20};
    a.rightLeg = LegPose{-10, 10, 0, 20, 20};
    a.chest = {-10, 30, -15};
    a.neck = {-10, 20, -20};
    a.head = {-15, 30, -25};
    a.leftArm = ArmPose{60, 90, 0, 10, 0};
    a.rightArm = ArmPose{40, 80, 0, 10, 0};
    b = a;
    b.hips = {0, 160, 0};
    b.hipsOffset.y = -0.2f;
    d = a;
    d.hips = {0, 250, 0};
    d.hipsOffset.y = -0.3f;
    d.leftLeg = d.rightLeg = bent(0.3f, 12);
    d.spine = {20, 0, 0};
    e = mix(d, guard(), 0.4f);
    e.hips = {0, 320, 0};
    Pose end = guard();
    end.hips = {0, 360, 0};
    c.key(0.0f, guard()).key(0.1f, a, Ease::Out).key(0.32f, b, Ease::Linear).key(0.55f, d, Ease::Out);
    c.key(0.95f, e).key(1.4f, end);
    c.root(0.0f, {0, 0, 0}).root(0.6f, {0, 0, -1.25f}, Ease::Out).root(1.4f, {0, 0, -1.3f});
    c.event(0.0f, "Facehit");
    c.event(1.15f, "Facenormal");
    c.event(1.4f, "Endofaction");
    return c;
}

// ---------------------------------------------------------------- the controller

struct Variant {
    AnimationClipPtr clip;
    float speed;
};

AnimationGraphPtr makeController() {
    auto c = std::make_shared<AnimationGraph>();
    for (const auto& r : fighterParameterRanges()) c->addInteger(r.name, -1);
    c->addTrigger("Walk");

    // Clips, each built once (a mirror is a clip of its own).
    std::map<std::string, AnimationClipPtr> clips;
    auto add = [&](const ClipBuilder& b) {
        for (bool mirror : {false, true}) {
            AnimationClipPtr clip = b.build(mirror);
            clips[clip->name] = clip;
        }
    };
    for (const ClipBuilder& b :
         {stanceClip(),        idleBounce(),       idleShift(),         idleBreathe(),
          idleShoulders(),     idleGloveTap(),     anticShrug(),        anticTaunt(),
          anticStretch(),      anticNeck(),        anticFlex(),         anticKneeLift(),
          anticHopDance(),     victoryJump(),      victoryFlex(),       victoryBow(),
          victoryPoint(),      walkClip(),         lowRoundKick(),      lowSnapKick(),
          lowStompKick(),      midTeep(),          midRoundKick(),      midSideKick(),
          powerSpinBackKick(), highRoundKick(),    highJumpFrontKick(), highAxeKick(),
          powerSpinJumpKick(), lowHitLegSwept(),   lowHitKneeBuckle(),  lowHitHop(),
          lowHitPowerSweep(),  midHitFold(),       midHitTwist(),       midHitStagger(),
          midHitDeep(),        midHitPower(),      highHitSnapBack(),   highHitSide(),
          highHitSpin(),       highHitKnockBack(), highHitPowerFall(),  highHitPowerSpin()})
        add(b);
    auto v = [&](const char* name, float speed = 1.0f) { return Variant{clips.at(name), speed}; };

    const int stance = c->addState("Stance", clips.at("Stance"));
    c->defaultState = stance;

    // Which clip each value plays. Mirrors kick with the other leg; tempo changes make the rest.
    const std::vector<Variant> low = {v("LowRoundKick"), v("LowSnapKick"), v("LowStompKick"),
                                      v("LowRoundKickMirror", 1.1f)};
    const std::vector<Variant> mid = {v("MidTeep"),
                                      v("MidRoundKick"),
                                      v("MidSideKick"),
                                      v("MidTeepMirror"),
                                      v("MidRoundKickMirror"),
                                      v("MidSideKickMirror"),
                                      v("MidTeep", 1.15f),
                                      v("MidRoundKick", 1.15f),
                                      v("MidSideKick", 0.9f),
                                      v("MidTeepMirror", 0.9f),
                                      v("MidRoundKickMirror", 1.15f),
                                      v("MidSideKickMirror", 1.1f),
                                      v("MidRoundKick", 0.9f),
                                      v("MidTeep", 1.05f),
                                      v("PowerSpinBackKick"),
                                      v("MidRoundKickMirror", 0.9f),
                                      v("MidSideKick", 1.15f)};
    const std::vector<Variant> high = {v("HighRoundKick"),
                                       v("HighJumpFrontKick"),
                                       v("HighAxeKick"),
                                       v("HighRoundKickMirror"),
                                       v("HighJumpFrontKickMirror"),
                                       v("HighAxeKickMirror"),
                                       v("HighRoundKick", 1.1f),
                                       v("HighJumpFrontKick", 0.9f),
                                       v("HighAxeKick", 1.1f),
                                       v("HighRoundKickMirror", 0.9f),
                                       v("HighJumpFrontKickMirror", 1.1f),
                                       v("PowerSpinJumpKick")};
    const std::vector<Variant> lowHit = {
        v("LowHitSwept"), v("LowHitBuckle"),     v("LowHitSweptMirror"),     v("LowHitBuckleMirror"),
        v("LowHitHop"),   v("LowHitPowerSweep"), v("LowHitPowerSweepMirror")};
    const std::vector<Variant> midHit = {v("MidHitFold"),          v("MidHitTwist"),
                                         v("MidHitTwistMirror"),   v("MidHitStagger"),
                                         v("MidHitDeep"),          v("MidHitFold", 1.15f),
                                         v("MidHitStaggerMirror"), v("MidHitDeepMirror"),
                                         v("MidHitTwist", 1.1f),   v("MidHitFoldMirror", 0.9f),
                                         v("MidHitPower")};
    const std::vector<Variant> highHit = {v("HighHitSnapBack"),
                                          v("HighHitSide"),
                                          v("HighHitSideMirror"),
                                          v("HighHitSpin"),
                                          v("HighHitSpinMirror"),
                                          v("HighHitKnockBack"),
                                          v("HighHitSnapBack", 1.15f),
                                          v("HighHitKnockBackMirror"),
                                          v("HighHitSide", 1.1f),
                                          v("HighHitSideMirror", 0.9f),
                                          v("HighHitSnapBackMirror", 0.9f),
                                          v("HighHitPowerFall"),
                                          v("HighHitPowerFallMirror"),
                                          v("HighHitPowerSpin"),
                                          v("HighHitPowerSpinMirror"),
                                          v("HighHitPowerFallMirror", 1.1f),
                                          v("HighHitPowerSpin", 1.1f)};
    const std::vector<Variant> idles = {v("IdleBounce"),    v("IdleShift"),       v("IdleBreathe"),
                                        v("IdleShoulders"), v("IdleShiftMirror"), v("IdleGloveTap")};
    const std::vector<Variant> antics = {v("AnticShrug"),       v("AnticTaunt"),   v("AnticStretch"),
                                         v("AnticNeck"),        v("AnticFlex"),    v("AnticKneeLift"),
                                         v("AnticTauntMirror"), v("AnticHopDance")};
    const std::vector<Variant> victories = {v("VictoryJump"), v("VictoryFlex"), v("VictoryBow"),
                                            v("VictoryPoint")};

    // Actions from any state: a kick or a reaction interrupts whatever plays (also a walk) and
    // returns to the guard by exit time.
    auto actions = [&](const char* param, const char* prefix, const std::vector<Variant>& vs, float fadeIn) {
        for (std::size_t i = 0; i < vs.size(); ++i) {
            const int s = c->addState(std::string(prefix) + std::to_string(i), vs[i].clip, vs[i].speed);
            c->addTransition(kAny, s, {Cond{ConditionMode::Equals, param, static_cast<int>(i)}}).fadeSeconds =
                fadeIn;
            auto& back = c->addTransition(s, stance);
            back.hasExitTime = true;
            back.fadeSeconds = 0.12f;
        }
    };
    actions("Lowkickhit", "LowHit", lowHit, 0.04f);
    actions("Midkickhit", "MidHit", midHit, 0.04f);
    actions("Highkickhit", "HighHit", highHit, 0.04f);
    actions("Lowkickcount", "LowKick", low, 0.08f);
    actions("Midkickcount", "MidKick", mid, 0.08f);
    actions("Highkickcount", "HighKick", high, 0.08f);

    // Victory poses loop until "Victory" changes (a revive).
    for (std::size_t i = 0; i < victories.size(); ++i) {
        const int s = c->addState("Victory" + std::to_string(i), victories[i].clip);
        c->addTransition(kAny, s, {Cond{ConditionMode::Equals, "Victory", static_cast<int>(i)}}).fadeSeconds =
            0.25f;
        c->addTransition(s, stance, {Cond{ConditionMode::NotEquals, "Victory", static_cast<int>(i)}})
            .fadeSeconds = 0.2f;
    }

    // Idles: the guard and the idle variants switch to the variant "Idlecount" names. An antic
    // starts from an idle variant and ends in the guard, which does not start antics, so an antic
    // plays once even though "Idlecount" keeps its value.
    std::vector<int> idleStates;
    for (std::size_t i = 0; i < idles.size(); ++i)
        idleStates.push_back(c->addState("Idle" + std::to_string(i), idles[i].clip, idles[i].speed));
    std::vector<int> anticStates;
    for (std::size_t i = 0; i < antics.size(); ++i)
        anticStates.push_back(c->addState("Antic" + std::to_string(i + 6), antics[i].clip, antics[i].speed));
    const int walk = c->addState("Walk", clips.at("Walk"));

    std::vector<int> idleLike = idleStates;
    idleLike.push_back(stance);
    for (int from : idleLike) {
        for (std::size_t i = 0; i < idleStates.size(); ++i)
            if (idleStates[i] != from)
                c->addTransition(from, idleStates[i],
                                 {Cond{ConditionMode::Equals, "Idlecount", static_cast<int>(i)}})
                    .fadeSeconds = 0.25f;
        c->addTransition(from, walk, {Cond{ConditionMode::TriggerSet, "Walk", 0}}).fadeSeconds = 0.15f;
    }
    for (int from : idleStates)
        for (std::size_t i = 0; i < anticStates.size(); ++i)
            c->addTransition(from, anticStates[i],
                             {Cond{ConditionMode::Equals, "Idlecount", static_cast<int>(i) + 6}})
                .fadeSeconds = 0.2f;
    for (int s : anticStates) {
        c->addTransition(s, walk, {Cond{ConditionMode::TriggerSet, "Walk", 0}}).fadeSeconds = 0.15f;
        auto& back = c->addTransition(s, stance);
        back.hasExitTime = true;
        back.fadeSeconds = 0.25f;
    }
    // The game sets "Walk" every frame while walking in and resets it when the walk ends.
    c->addTransition(walk, stance, {Cond{ConditionMode::TriggerNotSet, "Walk", 0}}).fadeSeconds = 0.15f;
    return c;
}

}  // namespace

const std::vector<FighterParameterRange>& fighterParameterRanges() {
    static const std::vector<FighterParameterRange> ranges = {
        {"Lowkickcount", 0, 3}, {"Midkickcount", 0, 16}, {"Highkickcount", 0, 11}, {"Lowkickhit", 0, 6},
        {"Midkickhit", 0, 10},  {"Highkickhit", 0, 16},  {"Idlecount", 0, 13},     {"Victory", 0, 3},
    };
    return ranges;
}

AnimationGraphPtr fighterController() {
    static const AnimationGraphPtr controller = makeController();
    return controller;
}

const char* kickParameter(KickHeight h) {
    switch (h) {
        case KickHeight::Low:
            return "Lowkickcount";
        case KickHeight::Middle:
            return "Midkickcount";
        case KickHeight::High:
            return "Highkickcount";
    }
    return "";
}

int kickVariantCount(KickHeight h) {
    switch (h) {
        case KickHeight::Low:
            return 4;
        case KickHeight::Middle:
            return 17;
        case KickHeight::High:
            return 12;
    }
    return 0;
}

}  // namespace kd::content
