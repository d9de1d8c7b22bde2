#pragma once
// Measures of a sound that stand in for listening: how loud, how bright, how long.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace kd::audio {

struct ClipMeasures {
    float seconds = 0.0f;
    float peak = 0.0f;            // of full scale, 0..1
    float rms = 0.0f;             // of full scale over the whole clip
    float activeRms = 0.0f;       // over the loudest 100 ms: how loud the sound is when it sounds
    float centroidHz = 0.0f;      // spectral centroid, energy-weighted over the clip: its brightness
    float audibleSeconds = 0.0f;  // from the start to where it falls 40 dB below its peak
};

ClipMeasures measure(const AudioClip& clip);

// Fundamental of the loudest 100 ms by autocorrelation, searched between minHz and maxHz; 0 when
// nothing there repeats (noise).
float pitchHz(const AudioClip& clip, float minHz, float maxHz);

// RMS of consecutive windows of `windowSeconds`, of full scale.
std::vector<float> loudnessEnvelope(std::span<const std::int16_t> samples, int sampleRate,
                                    float windowSeconds);

// Integrated loudness in LUFS of interleaved 16-bit samples: K-weighted, gated in 400 ms blocks
// (absolute gate -70, relative gate 10 below). -70 for silence or anything shorter than a block.
float integratedLoudness(std::span<const std::int16_t> interleaved, int channels, int sampleRate);

// The samples through a second-order high-pass at `hz` (Butterworth), each channel on its own:
// roughly what a phone's small speaker leaves of a sound.
std::vector<std::int16_t> highPassed(std::span<const std::int16_t> interleaved, int channels, int sampleRate,
                                     float hz);

}  // namespace kd::audio
