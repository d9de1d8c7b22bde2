#include "content/match/Victorylens.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/access/Accessibility.h"
#include "engine/core/Engine.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"

namespace {

float yawOf(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0.0f, 0.0f, 1.0f);
    return std::atan2(f.x, f.z);
}

float wrapAngle(float a) {
    constexpr float kPi = 3.14159265f;
    while (a > kPi) a -= 2.0f * kPi;
    while (a < -kPi) a += 2.0f * kPi;
    return a;
}

// The fighter the director's victory camera circles: the opponent when the player's fighter is
// down, otherwise the player's fighter.
const Basescript* winnerOf(const Gamemanager& gm) {
    if (!gm.Player || !gm.AIplayer) return nullptr;
    return gm.Player->Isdead ? gm.AIplayer.get() : gm.Player.get();
}

}  // namespace

glm::vec3 Victorylens::ringPoint(const glm::vec3& winner, float azimuth, float radius, float height) const {
    const glm::vec3 dir(std::sin(azimuth), 0.0f, std::cos(azimuth));
    // The largest s ≤ radius with |winner + dir·s − Centre| ≤ Saferadius along the floor.
    glm::vec3 from = winner - Centre;
    from.y = 0.0f;
    const float b = glm::dot(from, dir);
    const float c = glm::dot(from, from) - Saferadius * Saferadius;
    const float disc = b * b - c;
    float s = radius;
    if (disc >= 0.0f) s = std::min(s, -b + std::sqrt(disc));
    s = std::max(s, 1.0f);
    return {winner.x + dir.x * s, winner.y + height, winner.z + dir.z * s};
}

void Victorylens::lateUpdate() {
    kd::Transform& lens = object().transform();
    const Gamemanager* gm = Gamemanager::Instance();
    const Basescript* winner = gm ? winnerOf(*gm) : nullptr;
    const kd::SceneObject* pivot = Arm ? Arm->parent() : nullptr;
    const bool victory = Gamemanager::Stopchecking && gm && !gm->Checkfinishmove && winner && pivot;
    if (!victory || !object().parent()) {
        active_ = false;
        lens.setLocalPosition(glm::vec3(0.0f));
        lens.setLocalRotation(glm::quat(1, 0, 0, 0));
        // The finish's own moves, but never down to the mat once the match is over.
        if (Gamemanager::Stopchecking && object().parent()) {
            const glm::vec3 at = lens.position();
            if (at.y < Centre.y + Mineye) lens.setPosition({at.x, Centre.y + Mineye, at.z});
        }
        return;
    }
    const glm::vec3 feet = winner->object().transform().position();
    const float pivotYaw = yawOf(pivot->transform().rotation());
    if (!active_) {
        // Take over from wherever the dolly left the picture.
        active_ = true;
        elapsed_ = 0.0f;
        pivotYaw_ = pivotYaw;
        const glm::vec3 at = lens.position();
        glm::vec3 out = at - feet;
        out.y = 0.0f;
        startRadius_ = glm::length(out);
        azimuth_ = startRadius_ > 1e-3f ? std::atan2(out.x, out.z)
                                        : yawOf(pivot->transform().rotation()) + 3.14159265f;
        startHeight_ = at.y - feet.y;
        startRotation_ = lens.rotation();
    }
    elapsed_ += engine().clock().deltaTime();
    // Circle with the pivot; with reduced motion the view cuts to its place on the ring and stays.
    const bool still = kd::Accessibility::of(engine()).reducedMotion();
    if (!still) azimuth_ += wrapAngle(pivotYaw - pivotYaw_);
    pivotYaw_ = pivotYaw;

    const float t = still ? 1.0f : std::clamp(elapsed_ / Seconds, 0.0f, 1.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    const glm::vec3 ring = ringPoint(feet, azimuth_, Distance, Height);
    glm::vec3 toRing = ring - feet;
    toRing.y = 0.0f;
    const float radius = startRadius_ + (glm::length(toRing) - startRadius_) * eased;
    const float height = startHeight_ + (Height - startHeight_) * eased;
    const glm::vec3 at = ringPoint(feet, azimuth_, radius, height);
    lens.setPosition(at);
    const glm::vec3 aim = feet + glm::vec3(0.0f, Aimheight, 0.0f) - at;
    const glm::quat look = glm::length(aim) > 1e-4f ? kd::math::lookRotation(aim) : lens.rotation();
    lens.setRotation(glm::slerp(startRotation_, look, eased));
}
