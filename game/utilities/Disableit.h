#pragma once
// Hides its object a moment (Timedelay seconds of scaled time) after each time it is shown.
#include <string_view>

#include "engine/core/Component.h"

class Disableit : public kd::ComponentOf<Disableit> {
public:
    float Timedelay = 0.15f;

    void Disableobjnow();

    bool receive(std::string_view operation) override;

protected:
    void onEnabled() override;
};
