#pragma once
// Shows a list of objects, once, when it is created.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class SceneObject;
}

class Enableobjectscript : public kd::ComponentOf<Enableobjectscript> {
public:
    std::vector<kd::Ref<kd::SceneObject>> Allobjects;

    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onCreated() override;
};
