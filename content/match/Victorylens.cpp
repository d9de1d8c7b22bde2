#include "content/match/Victorylens.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/access/Accessibility.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/interface/UIcontrol.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"

namespace {

float yawOf(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0.0f, 0.0f, 1.0f);
    return std::atan2(f.x, f.z);
}

// Keeps a yaw difference within half a turn either way, so a pivot crossing the atan2 seam moves
// the lens the short way: from 3.1 to -3.1 the raw -6.2 becomes about 0.083.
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

const Basescript* loserOf(const Gamemanager& gm) {
    if (!gm.Player || !gm.AIplayer) return nullptr;
    return gm.Player->Isdead ? gm.Player.get() : gm.AIplayer.get();
}

// Where the fighter on the floor lies, on the winner's floor: its hips (its root stays where it
// fell from). One thrown out of the arena's open middle (into the stands, or a dummy sent flying)
// is left out of the picture: the winner's own place stands for it. The knock-out's throw often
// lands a fighter ten units and more from the winner, still on the floor round the ring.
glm::vec3 lyingAt(const Basescript& loser, const glm::vec3& winnerFeet, const glm::vec3& centre, float open) {
    glm::vec3 at = loser.object().transform().position();
    if (loser.Playeranim)
        if (const kd::SceneObject* hips = loser.Playeranim->bone(kd::BoneId::Hips))
            at = hips->transform().position();
    at.y = winnerFeet.y;
    return std::hypot(at.x - centre.x, at.z - centre.z) <= open ? at : winnerFeet;
}

// 0 for a loser lying near the winner, rising to 1 for one lying across the ring from it.
float spreadOf(float apart) {
    return std::clamp((apart - 5.0f) / 8.0f, 0.0f, 1.0f);
}

// A result card is up over the arena.
bool cardShown() {
    const UIcontrol* ui = UIcontrol::Obj.get();
    const auto up = [](const kd::Ref<kd::SceneObject>& o) { return o && o->activeInTree(); };
    return ui && (up(ui->Lcset) || up(ui->Lfset));
}

}  // namespace

glm::vec3 Victorylens::ringPoint(const glm::vec3& winner, float azimuth, float radius, float height) const {
    const glm::vec3 dir(std::sin(azimuth), 0.0f, std::cos(azimuth));
    // The largest s ≤ radius with |winner + dir·s − Centre| ≤ Saferadius along the floor.
    glm::vec3 from = winner - Centre;
    from.y = 0.0f;
    // With dir of unit length, the circle's edge is where s² + 2bs + c = 0, and -b + sqrt(disc) is
    // the larger root. A winner 6 from Centre with dir pointing straight outward gives b = 6, c =
    // -120.25, disc = 156.25 and s = 6.5, so a radius of 9 shrinks to 6.5.
    const float b = glm::dot(from, dir);
    const float c = glm::dot(from, from) - Saferadius * Saferadius;
    const float disc = b * b - c;
    float s = radius;
    if (disc >= 0.0f) s = std::min(s, -b + std::sqrt(disc));
    // This minimum wins over the safe circle, and replaces the negative root of a winner outside
    // it with dir leading away.
    s = std::max(s, 1.0f);
    return {winner.x + dir.x * s, winner.y + height, winner.z + dir.z * s};
}

void Victorylens::onAfterFrame() {
    kd::Transform& lens = object().transform();
    const Gamemanager* gm = Gamemanager::Instance();
    const Basescript* winner = gm ? winnerOf(*gm) : nullptr;
    const kd::SceneObject* pivot = Arm ? Arm->parent() : nullptr;
    // A bonus level can end with both still on their feet: no winner to swing round to.
    if (Gamemanager::Stopchecking && gm && gm->Player && gm->AIplayer && !gm->Player->Isdead &&
        !gm->AIplayer->Isdead && !gm->Checkfinishmove && object().parent()) {
        holdPair(*gm->Player, *gm->AIplayer);
        return;
    }
    pair_ = false;
    const bool victory = Gamemanager::Stopchecking && gm && !gm->Checkfinishmove && winner && pivot;
    if (!Gamemanager::Stopchecking) sinceKnockout_ = 0.0f;
    if (!victory || !object().parent()) {
        active_ = false;
        lens.setPositionInParent(glm::vec3(0.0f));
        lens.setRotationInParent(glm::quat(1, 0, 0, 0));
        // The finish's own moves, but never down to the mat once the match is over, and never so far
        // off that the two fighters are a strip across the middle of the picture.
        if (Gamemanager::Stopchecking && object().parent()) {
            glm::vec3 at = lens.position();
            if (at.y < Centre.y + Mineye) at.y = Centre.y + Mineye;
            const Basescript* loser = gm ? loserOf(*gm) : nullptr;
            sinceKnockout_ += engine().clock().frameSeconds();
            if (winner && loser) {
                const glm::vec3 feet = winner->object().transform().position();
                const glm::vec3 mid = (feet + lyingAt(*loser, feet, Centre, Saferadius + Lyingmargin)) * 0.5f;
                glm::vec3 out = at - mid;
                out.y = 0.0f;
                const float d = glm::length(out);
                if (d > Finishdistance) at -= out * (1.0f - Finishdistance / d);
                lens.setPosition(at);
                // Then the view turns to hold both, the winner and the fighter thrown to the floor
                // (the throw goes along the view: it is left alone until the throw is under way).
                const float k = std::clamp((sinceKnockout_ - 0.2f) / 0.5f, 0.0f, 1.0f);
                const glm::vec3 aim = glm::vec3(mid.x, feet.y + 1.8f, mid.z) - at;
                if (k > 0.0f && glm::length(aim) > 1e-3f)
                    lens.setRotation(
                        glm::slerp(lens.rotation(), kd::math::lookRotation(aim), k * k * (3.0f - 2.0f * k)));
            } else {
                lens.setPosition(at);
            }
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
        // The swing ends on the side of the loser the view comes from (see below).
        const Basescript* down = loserOf(*gm);
        glm::vec3 toLoser = (down ? lyingAt(*down, feet, Centre, Saferadius + Lyingmargin) : feet) - feet;
        if (std::hypot(toLoser.x, toLoser.z) < 1e-3f) toLoser = winner->object().transform().forward();
        frontSide_ = wrapAngle(azimuth_ - std::atan2(toLoser.x, toLoser.z)) >= 0.0f ? 1.0f : -1.0f;
        turned_ = 0.0f;
        card_ = 0.0f;
        lyingTaken_ = false;
        dummyOff_ = -1.0f;
    }
    elapsed_ += engine().clock().frameSeconds();
    // Circle with the pivot; with reduced motion the view cuts to its place on the ring and stays.
    const bool still = kd::Accessibility::of(engine()).reducedMotion();
    if (!still) turned_ += wrapAngle(pivotYaw - pivotYaw_) * Circleshare;
    pivotYaw_ = pivotYaw;

    const float t = still ? 1.0f : std::clamp(elapsed_ / Seconds, 0.0f, 1.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    // Once a result card is up the view steps back and aims lower, so the winner stands whole
    // behind the card instead of a head and feet showing round it.
    const float dt = engine().clock().frameSeconds();
    card_ = std::clamp(card_ + (cardShown() ? dt : -dt) / 0.6f, 0.0f, still ? 0.0f : 1.0f);
    // Far enough to hold the fighter on the floor too, and aimed a little towards it.
    const Basescript* loser = loserOf(*gm);
    // (With reduced motion the picture stays as it was taken: the loser where it lay then.)
    // A broken bonus dummy lies in pieces round its stand: no figure to hold in the picture, and
    // pieces that a view from beyond the stand would have right in front of the lens.
    const UIcontrol* ui = UIcontrol::Obj.get();
    const bool dummy = ui && ui->Isbonuslevel && loser == gm->AIplayer.get();
    if (!still || !lyingTaken_)
        lying_ = loser && !dummy ? lyingAt(*loser, feet, Centre, Saferadius + Lyingmargin) : feet;
    const glm::vec3 lying = lying_;
    const float apart = glm::length(lying - feet);
    const glm::vec2 screen = engine().input().screenSize();
    const bool upright = screen.y > screen.x;
    // Where the swing ends: beyond the fighter on the floor as seen from the winner, a little to the
    // side the view came from (more on a wide screen), so the loser lies in the foreground and the
    // winner, who faced the loser, faces the camera, whichever side won. Taken from where the loser
    // lies now: a knock-out by the rival has no slow finish, and the swing begins while the loser
    // is still thrown, often well to the side of the line it stood on. On a wide screen a loser
    // lying far off is seen more from the side of the line between the two, so both fit from a
    // place inside the arena's open middle; upright the width is short, and the view comes round
    // onto the line (the camera, held inside the open middle, is seldom far beyond the loser), the
    // loser in the foreground below the winner.
    // The dummy's stand stays where it stood: the view ends to one side of the line to it, on the
    // side and as near the line as leaves the lens clearest of the pieces round the stand (chosen
    // once, as the swing begins), so the winner still faces the lens and no piece lies under it.
    if (dummy && dummyOff_ < -0.5f) {
        const glm::vec3 stand = loser->object().transform().position() - feet;
        const float line = std::atan2(stand.x, stand.z);
        float clearest = -1.0f;
        for (float degrees : {Dummyangle, Dummyangle + 20.0f, Dummyangle + 35.0f})
            for (float side : {frontSide_, -frontSide_}) {
                const glm::vec3 at = ringPoint(feet, line + side * glm::radians(degrees),
                                               nearDistance(upright), upright ? Uprightheight : Height);
                float nearest = 1e9f;
                for (const auto& part : loser->Allbodyparts)
                    if (part)
                        nearest = std::min(nearest, glm::distance(part->object().transform().position(), at));
                // A little more room is worth the wider angle only when it is needed.
                if (nearest > clearest + 1.0f) {
                    clearest = nearest;
                    dummyOff_ = degrees;
                    dummySide_ = side;
                }
            }
    }
    if (!still || !lyingTaken_) {
        glm::vec3 toLoser = (dummy ? loser->object().transform().position() : lying) - feet;
        if (std::hypot(toLoser.x, toLoser.z) < 1e-3f) toLoser = winner->object().transform().forward();
        const float spread = spreadOf(apart);
        const float off = dummy     ? dummySide_ * dummyOff_
                          : upright ? frontSide_ * Uprightfrontangle * (1.0f - 0.6f * spread)
                                    : frontSide_ * (Frontangle + (Wideangle - Frontangle) * spread);
        frontAzimuth_ = std::atan2(toLoser.x, toLoser.z) + glm::radians(off);
    }
    lyingTaken_ = true;
    const float azimuth = azimuth_ + wrapAngle(frontAzimuth_ - azimuth_) * eased + turned_;
    // Upright the picture is tall and narrow: from higher up and nearer, looking down past the
    // winner to the fighter on the floor in front, both fill it instead of the sky.
    const float near = nearDistance(upright);
    // Upright, higher still over a loser lying far in front, so it stays in the picture's foot.
    const float eye = upright ? Uprightheight + Uprightwidelift * spreadOf(apart) : Height;
    const float distance = std::max(near, apart + (upright ? 6.0f : 8.0f)) + (Carddistance - near) * card_;
    const float aimHeight = (upright ? Uprightaimheight : Aimheight) * (1.0f - card_) + Cardaimheight * card_;
    const float share = upright ? Uprightloseraim : Loseraim;
    const float toward = share + (Wideloseraim - share) * spreadOf(apart);
    const glm::vec3 aimFeet = feet + (lying - feet) * (toward * (1.0f - card_));
    const glm::vec3 ring = ringPoint(feet, azimuth, distance, eye);
    glm::vec3 toRing = ring - feet;
    toRing.y = 0.0f;
    const float radius = startRadius_ + (glm::length(toRing) - startRadius_) * eased;
    const float height = startHeight_ + (eye - startHeight_) * eased;
    const glm::vec3 at = ringPoint(feet, azimuth, radius, height);
    lens.setPosition(at);
    const glm::vec3 aim = aimFeet + glm::vec3(0.0f, aimHeight, 0.0f) - at;
    const glm::quat look = glm::length(aim) > 1e-4f ? kd::math::lookRotation(aim) : lens.rotation();
    lens.setRotation(glm::slerp(startRotation_, look, eased));
}

void Victorylens::holdPair(const Basescript& player, const Basescript& target) {
    kd::Transform& lens = object().transform();
    const glm::vec3 a = player.object().transform().position();
    const glm::vec3 b = target.object().transform().position();
    const glm::vec3 mid = (a + b) * 0.5f;
    glm::vec3 toPlayer = a - mid;
    toPlayer.y = 0.0f;
    if (glm::length(toPlayer) < 1e-3f) toPlayer = -player.object().transform().forward();
    const float line = std::atan2(toPlayer.x, toPlayer.z);
    if (!pair_) {
        // Taken over from wherever the fight's view left the picture, on the side it was on.
        pair_ = true;
        active_ = false;
        elapsed_ = 0.0f;
        card_ = 0.0f;
        startAt_ = lens.position();
        startRotation_ = lens.rotation();
        glm::vec3 from = startAt_ - mid;
        from.y = 0.0f;
        pairSide_ =
            glm::length(from) > 1e-3f && wrapAngle(std::atan2(from.x, from.z) - line) < 0.0f ? -1.0f : 1.0f;
    }
    const float dt = engine().clock().frameSeconds();
    elapsed_ += dt;
    const bool still = kd::Accessibility::of(engine()).reducedMotion();
    const float t = still ? 1.0f : std::clamp(elapsed_ / Seconds, 0.0f, 1.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    card_ = std::clamp(card_ + (cardShown() ? dt : -dt) / 0.6f, 0.0f, still ? 0.0f : 1.0f);

    const glm::vec2 screen = engine().input().screenSize();
    const bool upright = screen.y > screen.x;
    const float angle = glm::radians(upright ? Uprightpairangle : Pairangle);
    const float distance = (upright ? Uprightpairdistance : Pairdistance) + (Carddistance - Distance) * card_;
    const glm::vec3 at = ringPoint(mid, line + pairSide_ * angle, distance, a.y - mid.y + Pairheight);
    lens.setPosition(startAt_ + (at - startAt_) * eased);
    const float aimHeight = Pairaimheight + (Cardaimheight - Aimheight) * card_;
    const glm::vec3 aim = mid + glm::vec3(0.0f, aimHeight, 0.0f) - lens.position();
    if (glm::length(aim) > 1e-4f)
        lens.setRotation(glm::slerp(startRotation_, kd::math::lookRotation(aim), eased));
}
