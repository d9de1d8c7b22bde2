#pragma once
// Keeps its object (and the objects below it) across scene changes.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class PersistentObject : public kd::ComponentOf<PersistentObject> {
protected:
    void onCreated() override { object().keepAcrossScenes(); }
};
