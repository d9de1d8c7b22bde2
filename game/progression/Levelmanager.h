#pragma once
// Gives an arena object a random turn about the vertical axis when the scene starts, so the
// surroundings do not stand the same way every time.
#include "engine/core/Component.h"

class Levelmanager : public kd::ComponentOf<Levelmanager> {
protected:
    void onCreated() override;
};
