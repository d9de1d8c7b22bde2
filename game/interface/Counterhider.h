#pragma once
// Hides its object a while after it is shown: the damage counters pop up on a hit, count down for a
// second and then get out of the way. Showing the object again restarts the wait.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class Counterhider : public kd::ComponentOf<Counterhider> {
public:
    float Hideafter = 1.5f;  // seconds of scaled time

    bool receive(std::string_view operation) override {
        if (operation != "Hidecounter") return false;
        object().setActive(false);
        return true;
    }

protected:
    void onEnable() override {
        cancelInvoke("Hidecounter");
        invoke("Hidecounter", Hideafter);
    }
};
