#pragma once
// The pages of other subsystems that the match interface drives: the scene loader on the loading
// screen and the roster (opened as the upgrade page); the rate-us popup's link is the services'
// (game/services/Ratelink.h). Their owners fill in these
// entries when their objects come up; an empty entry, or one that answers "not here", is a partner
// missing from the scene, and the step that needs it is skipped as for any missing manager. Keeping
// the links in one place keeps the interface free of those subsystems' headers.
#include <functional>
#include <string>

#include "engine/core/EngineValue.h"

namespace kd {
class SceneObject;
}

struct Interfacelinks {
    // When `loadingset` carries the scene loader: gives it the scene name, shows `loadingset` and
    // starts the load, and answers true. Answers false, and does nothing, when it carries none.
    static inline kd::EngineValue<std::function<bool(kd::SceneObject& loadingset, const std::string& scene)>>
        startLoader;
    // Opens the roster as the upgrade page; false when the scene has no roster.
    static inline kd::EngineValue<std::function<bool()>> showRosterUpgrade;
};
