#pragma once
// The screens of the progression that sit on the match interface's canvas: level complete, level
// fail, the character reward popup and the loading screen. They take the places of the
// interface's own result and loading panels, so the interface's match end opens them.
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace kd {
class Engine;
class SceneObject;
}  // namespace kd
class Characterupgradepopup;
class Levelcompletescript;
class Levelfailscript;
class LoadingPage;
class UIcontrol;

namespace kd::content {

struct Roster;

struct ProgressionScreens {
    Levelcompletescript* levelComplete = nullptr;
    Levelfailscript* levelFail = nullptr;
    Characterupgradepopup* rewardPopup = nullptr;
    LoadingPage* loading = nullptr;
};

// Builds the screens under the interface's canvas `root` and wires `ui` to them.
ProgressionScreens buildProgressionScreens(Engine& engine, SceneObject& root, UIcontrol& ui,
                                           const Roster& roster);

// A loading screen on its own canvas (for scenes without the match interface).
SceneObject& buildLoadingScreen(Engine& engine, SceneObject& parent, LoadingPage** page = nullptr);

// Lets the match interface's next and retry reach the loading screen's scene loader, and its
// upgrade control open the roster.
void installProgressionLinks();

}  // namespace kd::content
