#pragma once
// Enters the arena of the stored level from a menu: shows a loading display and loads the scene in
// one step.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class SceneObject;
}

class Dummylevelselection : public kd::ComponentOf<Dummylevelselection> {
public:
    kd::Ref<kd::SceneObject> Loadingset;

    // The number a level button passes is not used: the stored level decides the arena.
    void Selectlevel(int number);

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override { remap(Loadingset); }
};
