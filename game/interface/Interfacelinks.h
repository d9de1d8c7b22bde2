#pragma once
// The pages and managers of other subsystems that the match interface drives: the game sound
// manager, the scene loader on the loading screen, the roster (opened as the upgrade page) and the
// rate-us popup. Their owners fill in these entries when their objects come up; an empty entry, or
// one that answers "not here", is a partner missing from the scene, and the step that needs it is
// skipped as for any missing manager. Keeping the links in one place keeps the interface free of
// those subsystems' headers.
#include <functional>
#include <string>

namespace kd {
class Component;
class SceneObject;
}  // namespace kd

struct Interfacelinks {
    // The game sound manager of the running scene, or nullptr. The interface calls its operations
    // without arguments by name ("Playwinclapsound", "Playlevelwinsound", "Playlevelfailsound",
    // "Playlevelupgradesound", "Playlevelpowersound", "checkbgsoundstatus"), which also lets it
    // schedule them by name.
    static inline std::function<kd::Component*()> soundManager;
    // The two sound calls that take an argument: Playingameclapsound(Status), PlayIngamebgsound(Status).
    static inline std::function<void(kd::Component& manager, bool status)> playIngameClap;
    static inline std::function<void(kd::Component& manager, bool status)> playIngameMusic;

    // When `loadingset` carries the scene loader: gives it the scene name, shows `loadingset` and
    // starts the load, and answers true. Answers false, and does nothing, when it carries none.
    static inline std::function<bool(kd::SceneObject& loadingset, const std::string& scene)> startLoader;
    // Opens the roster as the upgrade page; false when the scene has no roster.
    static inline std::function<bool()> showRosterUpgrade;
    // Opens the rate-us popup; false when there is none.
    static inline std::function<bool()> openRatePopup;
};
