#pragma once
// Makes the camera shake the director asks for visible. The director sets the trigger "Shake"
// followed by the kick's level on the camera's animation controller and keeps that controller
// switched off during play, so this script reads the trigger itself, consumes it, and jolts its
// own object (the lens holder under the dolly) harder for higher kicks.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class Animator;
}

class Camerashake : public kd::ComponentOf<Camerashake> {
public:
    kd::Ref<kd::Animator> Source;

    void remapRefs(const kd::RefRemap& remap) override { remap(Source); }

protected:
    void lateUpdate() override;

private:
    float strength_ = 0.0f;  // current amplitude in units, decays to zero
    float phase_ = 0.0f;
};
