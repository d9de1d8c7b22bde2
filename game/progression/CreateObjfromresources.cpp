/*
 * On creation, turns the chosen enumerator into a template name, spawns that template and makes
 * the copy a child of this component's object.
 */
#include "game/progression/CreateObjfromresources.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

std::string_view CreateObjfromresources::Nameof(Objectname name) {
    switch (name) {
        case Objectname::Upgradeset:
            return "Upgradeset";
        case Objectname::BgsoundManager:
            return "BgsoundManager";
        case Objectname::Playersoundmanager:
            return "Playersoundmanager";
    }
    // Only a value cast from outside the enumerators gets here.
    return {};
}

void CreateObjfromresources::onCreated() {
    // The copy keeps the template's own placement; the engine logs a missing template.
    if (kd::SceneObject* copy = engine().spawn(std::string(Nameof(Currentobjectname))))
        copy->setParent(&object(), true);
}
