#pragma once
// A sound: mono 16-bit samples at a fixed rate, or just a length for clips made without samples
// (headless scenes that only need the timing). Shared by shared_ptr between the sources that play it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kd {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;  // mono; empty for a timing-only clip
    float lengthSeconds = 0.0f;         // used when `samples` is empty

    float length() const {
        return samples.empty() ? lengthSeconds
                               : static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace kd
