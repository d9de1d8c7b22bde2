#pragma once
// The ears of the scene, usually on the camera. Sources with a spatial blend are panned and faded
// by where they stand relative to the first active listener; without one they play as plain stereo.
#include "engine/core/Component.h"

namespace kd {

class AudioListener : public ComponentOf<AudioListener> {};

}  // namespace kd
