#include "content/match/Kickview.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/access/Accessibility.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"

namespace {

constexpr float kPi = 3.14159265f;

bool kicking(const Basescript& f) {
    return !f.Isdead && f.Isactionstarted &&
           (f.Highkickcount >= 0 || f.Midkickcount >= 0 || f.Lowkickcount >= 0);
}

// The kick under way will take the rest of the target's health.
bool knockingOut(const Basescript& target) {
    return target.Healthvalue - target.Applydamagetome <= 0;
}

float wrapAngle(float a) {
    while (a > kPi) a -= 2.0f * kPi;
    while (a < -kPi) a += 2.0f * kPi;
    return a;
}

}  // namespace

void Kickview::onAfterFrame() {
    kd::Transform& t = object().transform();
    Gamemanager* gm = Gamemanager::Instance();
    Basescript* kicker = nullptr;
    Basescript* target = nullptr;
    if (gm && gm->Player && gm->AIplayer && !Gamemanager::Stopchecking && !gm->Checkfinishmove) {
        if (kicking(*gm->Player)) {
            kicker = gm->Player.get();
            target = gm->AIplayer.get();
        } else if (kicking(*gm->AIplayer)) {
            kicker = gm->AIplayer.get();
            target = gm->Player.get();
        }
    }
    // The knock-out is the director's picture: the loser is thrown away from its camera, and a
    // turned view would throw it sideways. A kick that will knock out is not turned for, and a view
    // still turned when a fighter falls cuts straight back.
    if (kicker && weight_ == 0.0f && knockingOut(*target)) kicker = target = nullptr;
    if (gm && ((gm->Player && gm->Player->Isdead) || (gm->AIplayer && gm->AIplayer->Isdead))) weight_ = 0.0f;
    const float dt = engine().clock().frameSeconds();
    const float step = kicker ? dt / std::max(Inseconds, 1e-3f) : -dt / std::max(Outseconds, 1e-3f);
    weight_ = std::clamp(weight_ + step, 0.0f, 1.0f);
    // With reduced motion the view cuts to the side and back instead of swinging.
    if (kd::Accessibility::of(engine()).reducedMotion()) weight_ = kicker ? 1.0f : 0.0f;
    if (!kicker) {
        // Easing back: the turn is measured on the same pair as long as they stand.
        kicker = kicking_ ? kicking_.get() : nullptr;
        target = struck_ ? struck_.get() : nullptr;
    } else {
        kicking_ = kicker;
        struck_ = target;
    }
    const kd::SceneObject* holder = object().parent();
    if (weight_ <= 0.0f || !kicker || !target || !holder) {
        t.setPositionInParent(glm::vec3(0.0f));
        t.setRotationInParent(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        side_ = 0.0f;
        return;
    }

    const glm::vec3 basePos = holder->transform().position();
    const glm::quat baseRot = holder->transform().rotation();
    const glm::vec3 a = kicker->object().transform().position();
    const glm::vec3 b = target->object().transform().position();
    const glm::vec3 mid = (a + b) * 0.5f;
    glm::vec2 line(b.x - a.x, b.z - a.z);
    glm::vec2 off(basePos.x - mid.x, basePos.z - mid.z);
    if (glm::length(line) < 1e-4f || glm::length(off) < 1e-4f) return;
    line = glm::normalize(line);
    // The view's angle from the kick's direction, about the upright (positive turns +z towards +x).
    const float now = std::atan2(line.y * off.x - line.x * off.y, glm::dot(line, off));
    if (side_ == 0.0f) side_ = now >= 0.0f ? 1.0f : -1.0f;
    const glm::vec2 screen = engine().input().screenSize();
    const bool upright = screen.y > screen.x;
    const float wanted = side_ * glm::radians(upright ? Uprightsideangle : Sideangle);
    const float eased = weight_ * weight_ * (3.0f - 2.0f * weight_);
    const glm::quat turn = glm::angleAxis(wrapAngle(wanted - now) * eased, glm::vec3(0.0f, 1.0f, 0.0f));
    glm::vec3 pos = mid + turn * (basePos - mid);
    if (!upright) {
        pos.x = mid.x + (pos.x - mid.x) * (1.0f - Pullin * eased);
        pos.z = mid.z + (pos.z - mid.z) * (1.0f - Pullin * eased);
    }
    t.setPosition(pos);
    t.setRotation(turn * baseRot);
}

void Kickview::remapRefs(const kd::RefRemap& remap) {
    remap(kicking_);
    remap(struck_);
}
