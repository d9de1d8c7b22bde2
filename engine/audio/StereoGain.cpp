#include "engine/audio/StereoGain.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"

namespace kd {

StereoGain stereoGain(const AudioSource& source, const glm::vec3& sourcePosition,
                      const ListenerPose* listener) {
    if (source.mute) return {};
    const float volume = std::clamp(source.volume, 0.0f, 1.0f) * source.fadeGain();
    const float blend = listener ? std::clamp(source.worldShare, 0.0f, 1.0f) : 0.0f;
    if (blend <= 0.0f) return {volume, volume};

    const glm::vec3 toSource = sourcePosition - listener->position;
    const float distance = glm::length(toSource);
    constexpr float kFullUntil = 1.0f;
    const float reach = std::max(source.reach, kFullUntil + 0.001f);
    const float fade = std::clamp(1.0f - (distance - kFullUntil) / (reach - kFullUntil), 0.0f, 1.0f);
    // Pan -1 hard left .. +1 hard right; a source on the listener is centred.
    const float pan =
        distance > 1e-4f ? std::clamp(glm::dot(toSource / distance, listener->right), -1.0f, 1.0f) : 0.0f;
    const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    // Equal power, normalised so that a centred source keeps its full level in both ears.
    const float placedLeft = std::min(1.0f, std::sqrt(2.0f) * std::cos(angle)) * fade;
    const float placedRight = std::min(1.0f, std::sqrt(2.0f) * std::sin(angle)) * fade;
    return {volume * ((1.0f - blend) + blend * placedLeft), volume * ((1.0f - blend) + blend * placedRight)};
}

}  // namespace kd
