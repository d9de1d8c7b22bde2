#include "content/progression/Failintro.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kd::content {

namespace {
float clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}
// 0 → 1 overshooting a little before it settles.
float backOut(float x) {
    const float c = 1.70158f, y = x - 1.0f;
    return 1.0f + (c + 1.0f) * y * y * y + c * y * y;
}
}  // namespace

void Failintro::onEnabled() {
    if (!placed_) {
        if (heart) heartHome_ = heart->transform().positionInParent();
        if (cheer) cheerHome_ = cheer->object().transform().positionInParent();
        placed_ = true;
    }
    t_ = 0.0f;
    pose();
}

void Failintro::onDisabled() {
    t_ = wait + 10.0f;  // everything at rest for the next opening
    pose();
}

void Failintro::onFrame() {
    t_ += engine().clock().frameSeconds();
    pose();
}

void Failintro::pose() {
    // The card pops up in the first third of a second.
    if (card) {
        const float s = 0.6f + 0.4f * backOut(clamp01(t_ / 0.35f));
        card->transform().setScaleInParent(glm::vec3(s, s, 1.0f));
    }
    // The heart pops onto the card at half a second and shakes as it cracks.
    if (heart) {
        const float grow = backOut(clamp01((t_ - 0.3f) / 0.4f));
        glm::vec3 at = heartHome_;
        float tilt = -12.0f;
        if (t_ > 0.8f && t_ < 1.4f) {
            const float k = (t_ - 0.8f) / 0.6f;
            tilt += 14.0f * (1.0f - k) * std::sin(k * 6.2831853f * 3.0f);
            at.x += 6.0f * (1.0f - k) * std::sin(k * 6.2831853f * 4.0f);
        }
        heart->transform().setPositionInParent(at);
        heart->transform().setAnglesInParent({0.0f, 0.0f, tilt});
        heart->transform().setScaleInParent(glm::vec3(grow, grow, 1.0f));
        heart->setOn(t_ >= 0.3f);
    }
    // The cheer rises into place and fades in.
    if (cheer) {
        const float k = clamp01((t_ - 1.2f) / 0.5f);
        cheer->object().transform().setPositionInParent(cheerHome_ +
                                                        glm::vec3(0.0f, -30.0f * (1.0f - k), 0.0f));
        if (!shadowRead_) {
            shadowAlpha_ = cheer->shadowColor.a;
            shadowRead_ = true;
        }
        cheer->color.a = k;
        cheer->outlineColor.a = k;
        cheer->shadowColor.a = shadowAlpha_ * k;
    }
    // The wait, filling where Retry will stand.
    const bool retryUp = retry && retry->isOn();
    if (waitbar) {
        waitbar->setOn(!retryUp);
        if (retry) waitbar->transform().setPositionInParent(retry->transform().positionInParent());
    }
    if (waitfill) waitfill->setFillFraction(clamp01(t_ / wait));
}

void Failintro::remapRefs(const RefRemap& m) {
    m(card);
    m(heart);
    m(cheer);
    m(retry);
    m(waitbar);
    m(waitfill);
}

}  // namespace kd::content
