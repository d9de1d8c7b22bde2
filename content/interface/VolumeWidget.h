#pragma once
// The volume control drawn into a settings row, between its title and its on/off switch: a quieter
// button, a bar with the level on it, a louder button. Shared by the arena's and the menu's settings
// pages, which build with kits of the same shape.
#include <string>

#include <glm/vec4.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/sound/Volumecontrol.h"

namespace kd::content {

// Left edge of the control inside its row, and its width.
inline constexpr float kVolumeLeft = 226.0f;
inline constexpr float kVolumeWidth = 258.0f;

template <class Kit>
Volumecontrol& buildVolumeControl(Kit& b, SceneObject& row, AudioBus bus, glm::vec4 buttonColour,
                                  glm::vec4 trackColour, glm::vec4 fillColour) {
    SceneObject& area = b.node(bus == AudioBus::Music ? "Musicvolume" : "Soundvolume", row, {0.0f, 0.5f},
                               {kVolumeLeft, 0.0f}, {kVolumeWidth, 56.0f});
    // Upright the steps are a thumb's size and the bar between them shorter.
    uiRect(area).placeUpright({0.0f, 0.5f}, {kVolumeLeft, 0.0f}, {kVolumeWidth, 88.0f});
    Volumecontrol& control = area.template attach<Volumecontrol>();
    control.Bus = bus;
    auto& quieter = b.button("Quieterbutton", area, {0.0f, 0.5f}, {0.0f, 0.0f}, {52.0f, 52.0f}, buttonColour,
                             &control, "Quieter", 26.0f);
    uiRect(quieter.object()).placeUpright({0.0f, 0.5f}, {0.0f, 0.0f}, {84.0f, 84.0f});
    b.picture("Minus", quieter.object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {26.0f, 8.0f}, "", glm::vec4(1.0f))
        .cornerRadius = 3.0f;
    auto& louder = b.button("Louderbutton", area, {1.0f, 0.5f}, {0.0f, 0.0f}, {52.0f, 52.0f}, buttonColour,
                            &control, "Louder", 26.0f);
    uiRect(louder.object()).placeUpright({1.0f, 0.5f}, {0.0f, 0.0f}, {84.0f, 84.0f});
    b.picture("Plus", louder.object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {26.0f, 8.0f}, "", glm::vec4(1.0f))
        .cornerRadius = 3.0f;
    b.picture("Plus2", louder.object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {8.0f, 26.0f}, "", glm::vec4(1.0f))
        .cornerRadius = 3.0f;
    Image& track = b.picture("Track", area, {0.5f, 0.5f}, {0.0f, 0.0f}, {kVolumeWidth - 128.0f, 30.0f}, "",
                             trackColour, 3.0f);
    track.keepAspect = false;
    uiRect(track.object()).placeUpright({0.5f, 0.5f}, {0.0f, 0.0f}, {kVolumeWidth - 176.0f, 30.0f});
    track.cornerRadius = 12.0f;
    Image& fill = b.picture("Level", track.object(), {0.5f, 0.5f}, {0.0f, 0.0f},
                            {kVolumeWidth - 136.0f, 22.0f}, "", fillColour);
    fill.keepAspect = false;
    uiRect(fill.object()).placeUpright({0.5f, 0.5f}, {0.0f, 0.0f}, {kVolumeWidth - 184.0f, 22.0f});
    fill.cornerRadius = 9.0f;
    fill.fillMode = FillMode::Horizontal;
    control.Levelbar = &fill;
    Text& level = b.label("Leveltext", track.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {60.0f, 28.0f}, "", 24.0f);
    control.Leveltext = &level;
    return control;
}

}  // namespace kd::content
