#pragma once
// The script on a member of the crowd: it names its cheer trigger and the animator that plays it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class Animator;
}

class Maincomponents : public kd::Component {
public:
    std::string Triggername = "Cheer";
    kd::Ref<kd::Animator> Playeranim;

    virtual void Playanimation() = 0;

    void remapRefs(const kd::RefRemap& remap) override;
};
