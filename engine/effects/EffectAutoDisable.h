#pragma once
// On an effect object that is reused from a pool: from each time it is enabled it looks every
// 0.5 s of scaled time whether any particle burst in it or its children is still playing, and
// deactivates the object once none is, which hands it back to the pool. (Destroying itself instead
// would lose it to the pool.)
#include <string_view>

#include "engine/core/Component.h"

namespace kd {

class EffectAutoDisable : public ComponentOf<EffectAutoDisable> {
public:
    static constexpr float kCheckSeconds = 0.5f;

    void check();

    bool receive(std::string_view operation) override;

protected:
    void onEnabled() override;
};

}  // namespace kd
