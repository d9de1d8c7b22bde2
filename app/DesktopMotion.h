#pragma once
// Whether the desktop asks for less motion: GNOME's animations switched off (asked of gsettings,
// started directly, never through a shell) or KDE's animation speed set to instant (its
// kdeglobals file). Asked once when a played window starts; runs that end by themselves, scripted
// runs and replays do not ask, so their frames never depend on the desktop.
#include <optional>
#include <string_view>

namespace kd::app {

bool desktopPrefersReducedMotion();

// What each desktop's answer says: nullopt when it says nothing usable.
std::optional<bool> gnomeAnswerPrefersReduced(std::string_view gsettingsOutput);  // "false" → true
std::optional<bool> kdeGlobalsPreferReduced(std::string_view kdeglobals);  // [KDE] AnimationDurationFactor=0

}  // namespace kd::app
