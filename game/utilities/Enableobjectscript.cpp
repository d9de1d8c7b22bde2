/*
 * Walks the list at creation and switches each object on, passing over empty references.
 */
#include "game/utilities/Enableobjectscript.h"

#include "engine/core/SceneObject.h"

void Enableobjectscript::onCreated() {
    for (const auto& o : Allobjects)
        if (o) o->setOn(true);
}

void Enableobjectscript::remapRefs(const kd::RefRemap& remap) {
    for (auto& o : Allobjects) remap(o);
}
