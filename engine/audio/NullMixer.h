#pragma once
// The mixer of headless runs: no device, but every playing source moves on by the frame's real
// (unscaled) duration and stops at the end of its clip unless it loops, just as a device would
// play it. Slow motion therefore does not stretch a sound.
#include "engine/audio/AudioMixer.h"

namespace kd {

class NullMixer : public AudioMixer {
public:
    using AudioMixer::AudioMixer;

protected:
    void mix(std::vector<Voice>& voices, float realDt) override;
};

}  // namespace kd
