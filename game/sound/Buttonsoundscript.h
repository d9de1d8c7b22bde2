#pragma once
// On a button: every press clicks through the game sound manager (or, outside the arenas, the
// menu's player) and gives the button a short elastic scale bump.
#include <string_view>

#include "engine/core/Component.h"

class Buttonsoundscript : public kd::ComponentOf<Buttonsoundscript> {
public:
    float Scalevaluenew = 1.0f;

    void Onpress();

    bool receive(std::string_view operation) override;

protected:
    void onCreated() override;
    void onEnabled() override;

private:
    // The press is wired once onto the button; a copy of a wired button keeps the (remapped) wire.
    bool wired_ = false;
};
