#pragma once
// The settings page, one for the arenas and the menu: a shade, and a card with the music, sound and
// vibration switches (each with its symbol), the drawing quality, rate us, privacy and close. Hidden until
// its control opens it.
namespace kd {
class SceneObject;
}
class Settingspage;

namespace kd::content {

class UiKit;

Settingspage& buildSettingsPage(UiKit& kit, SceneObject& parent);

}  // namespace kd::content
