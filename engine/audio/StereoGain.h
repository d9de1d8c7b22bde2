#pragma once
// How loud a source is in each ear this frame, from its volume, mute flag and placement.
#include <glm/vec3.hpp>

namespace kd {

class AudioSource;

struct StereoGain {
    float left = 0.0f;
    float right = 0.0f;
    float loudest() const { return left > right ? left : right; }
};

struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
};

// A muted source still plays, at zero gain. `listener` null: every source is plain stereo.
// A placed source fades linearly from full at 1 unit to silence at its reach and is panned
// with equal power; worldShare mixes between the plain and the placed gains.
StereoGain stereoGain(const AudioSource& source, const glm::vec3& sourcePosition,
                      const ListenerPose* listener);

}  // namespace kd
