#pragma once
// The camera's side of a hit, in one place: the shake and the flash. The director sets the trigger
// "Shake" followed by the kick's level on the camera's animation controller and keeps that
// controller switched off during play, so this script reads the trigger itself, consumes it, jolts
// its own object (the holder of the camera) harder for higher kicks (its place only: the way it
// looks stays, and the knock-out throws the loser along it) and lights the screen's flash for a
// blink. Reduced motion takes both out; a flash never comes sooner than a third of a second after
// the last one.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class Animator;
class Image;
}  // namespace kd

class Camerashake : public kd::ComponentOf<Camerashake> {
public:
    kd::Ref<kd::Animator> Source;
    kd::Ref<kd::Image> Flash;  // a full-screen picture under the HUD; see-through when idle

    void remapRefs(const kd::RefRemap& remap) override;

    float amplitude() const { return strength_; }
    float flashAlpha() const { return flash_; }

protected:
    void onAfterFrame() override;

private:
    float strength_ = 0.0f;  // current amplitude in units, decays to zero
    float phase_ = 0.0f;
    float flash_ = 0.0f;          // the flash's opacity now
    float sinceFlash_ = 1000.0f;  // real seconds since the last flash
};
