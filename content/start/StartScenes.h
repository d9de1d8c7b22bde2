#pragma once
// The scenes before the arenas: the start scene (build index 0, named "AdManager") with the ad
// manager and its panels (the mini ad and the rate-us popup, which live on with it), the
// cross-promotion menu, the loading popup and the menu ad; and the menu (build index 1) with its
// Play control, the settings and the roster of fighters.
#include <memory>

namespace kd {
class Engine;
}

namespace kd::content {

struct GameData;

inline constexpr const char* kAdManagerScene = "AdManager";
inline constexpr const char* kMenuScene = "Menu";

// Object names the autoplay bot and the tests look for.
inline constexpr const char* kMenuAdCloseName = "Closemenuadbutton";
inline constexpr const char* kMenuAdName = "Menuadd";
inline constexpr const char* kPlayButtonName = "Playbutton";
inline constexpr const char* kRatePopupName = "Ratepop";
inline constexpr const char* kMiniadName = "Miniad";

// Registers the two scenes; they must be the first registered, so they take build indices 0 and 1.
// With the game's data the menu stands on an arena with the player's fighter and has the arenas'
// roster screen as its fighters page (whose models' templates must be registered); without it the
// menu is a plain page.
void registerStartScenes(Engine& engine, const std::shared_ptr<const GameData>& data = nullptr);

}  // namespace kd::content
