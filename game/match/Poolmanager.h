#pragma once
// A pool of reusable effect objects, one entry per kind of effect (0 the hit effect, 1 the power
// object), so the effects shown at every kick are not made and destroyed each time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"

namespace kd {
class SceneObject;
}

class Poolmanager : public kd::ComponentOf<Poolmanager> {
public:
    struct TypeofBullets {
        kd::Ref<kd::SceneObject> Objecttoinstantiate;
        int Maximumvalue = 10;
        std::vector<kd::Ref<kd::SceneObject>> Objectpool;
    };

    std::vector<TypeofBullets> Allpoolobjects;
    static kd::EngineRef<Poolmanager> Obj;

    // An active effect object standing at the top of the scene, or nullptr when the entry is full
    // and every copy is still playing.
    kd::SceneObject* GetPoolobject(int indexvalue);

    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onCreated() override { Obj = this; }
};
