#pragma once
// Places one named support template (a sound manager) into the arena under this object when the
// scene starts.
#include <string_view>

#include "engine/core/Component.h"

class CreateObjfromresources : public kd::ComponentOf<CreateObjfromresources> {
public:
    // The member's name is the template's name.
    enum class Objectname { Upgradeset = 0, BgsoundManager = 1, Playersoundmanager = 2 };

    Objectname Currentobjectname = Objectname::BgsoundManager;

    static std::string_view Nameof(Objectname name);

protected:
    void onCreated() override;
};
