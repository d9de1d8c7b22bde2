#pragma once
// The match interface as it stands in every arena: the HUD (health panels, level caption, coins,
// upgrade and boost buttons, tap-to-kick hint, bonus kick strip, settings control), the knock-out
// banner and celebration, the result screens, the settings page, the loading screen and the
// tutorial's overlay and pointers, all on one canvas on the interface layer, so a tap on any of
// them never kicks. The UIcontrol sits on the canvas object with every field wired.
#include "game/utilities/Interfacelayers.h"

namespace kd {
class Engine;
class UiPointerRouter;
class UiHitTester;
class Image;
}  // namespace kd
class UIcontrol;
class Tutorial;
class Settingspage;

namespace kd::content {

inline constexpr int kInterfaceLayer = Interfacelayers::Interface;
// Above the kick meter's canvas, so the tutorial's overlay darkens it too.
inline constexpr int kInterfaceSortOrder = 10;

struct MatchInterface {
    UIcontrol* ui = nullptr;
    UiHitTester* hitTester = nullptr;  // for the kick meter's tap test
    UiPointerRouter* events = nullptr;
    Tutorial* tutorial = nullptr;
    Settingspage* settings = nullptr;
    Image* flash = nullptr;  // the full-screen flash of a hit (the camera's shake drives it)
};

// Builds the interface in the scene being built, with the scene's event system (the arena adds no
// other).
MatchInterface buildMatchInterface(Engine& engine);

// Until the scene loader of the loading screen is written, retry and next load the arena scene
// directly when it is registered (and show the loading screen meanwhile).
void installDirectSceneLoader();

}  // namespace kd::content
