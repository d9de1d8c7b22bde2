/*
 * Computes loudness, brightness and pitch straight from a clip's samples, keeping nothing between
 * calls. measure() takes whole-clip figures in one pass, derives the loudest stretch and audible
 * end from loudnessEnvelope(), then runs fft() over overlapping frames for the centroid. pitchHz()
 * works separately, comparing the loudest window with shifted copies of itself.
 */
#include "engine/audio/ClipAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace kd::audio {

namespace {

// In-place radix-2 transform; the size must be a power of two. The first loop puts elements in
// bit-reversed order (with 8 elements, 1 swaps with 4 and 3 with 6), and i < j keeps a pair from
// being swapped back. The second merges blocks of doubling length.
void fft(std::vector<std::complex<float>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const float ang = -2.0f * 3.14159265f / static_cast<float>(len);
        const std::complex<float> wl(std::cos(ang), std::sin(ang));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<float> w(1.0f);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

}  // namespace

std::vector<float> loudnessEnvelope(std::span<const std::int16_t> s, int sampleRate, float windowSeconds) {
    // At least one sample per window, or the loop below would never move on. A partial window at
    // the end is dropped: 10 samples in windows of 4 give two values.
    const std::size_t w = std::max<std::size_t>(1, static_cast<std::size_t>(windowSeconds * sampleRate));
    std::vector<float> out;
    for (std::size_t i = 0; i + w <= s.size(); i += w) {
        double sum = 0.0;
        for (std::size_t k = i; k < i + w; ++k) sum += double(s[k]) * s[k];
        out.push_back(static_cast<float>(std::sqrt(sum / double(w)) / 32768.0));
    }
    return out;
}

ClipMeasures measure(const AudioClip& clip) {
    ClipMeasures m;
    m.seconds = clip.length();
    const auto& s = clip.samples;
    if (s.empty()) return m;
    double sum = 0.0;
    int peak = 0;
    for (std::int16_t v : s) {
        sum += double(v) * v;
        peak = std::max(peak, std::abs(int(v)));
    }
    m.peak = float(peak) / 32768.0f;
    m.rms = static_cast<float>(std::sqrt(sum / double(s.size())) / 32768.0);

    const auto env = loudnessEnvelope(s, clip.sampleRate, 0.01f);
    // Loudest 100 ms: ten 10 ms windows.
    for (std::size_t i = 0; i + 10 <= env.size(); ++i) {
        double e = 0.0;
        for (std::size_t k = i; k < i + 10; ++k) e += double(env[k]) * env[k];
        m.activeRms = std::max(m.activeRms, static_cast<float>(std::sqrt(e / 10.0)));
    }
    // Under ten windows the loop above never runs, so the whole clip's RMS stands in.
    if (env.size() < 10) m.activeRms = m.rms;
    const float floor = m.peak * 0.01f;  // -40 dB
    // One past the last window reaching the floor, so a quiet gap midway does not end the sound.
    // The factor sqrt(2) turns a sine's RMS into its peak, to compare like with like.
    std::size_t last = 0;
    for (std::size_t i = 0; i < env.size(); ++i)
        if (env[i] * std::sqrt(2.0f) >= floor) last = i + 1;
    m.audibleSeconds = std::min(m.seconds, float(last) * 0.01f);

    constexpr std::size_t kFrame = 2048;
    double weighted = 0.0, energy = 0.0;
    std::vector<std::complex<float>> buf(kFrame);
    // Frames overlap by half because the Hann window fades each one out at its edges; past the
    // clip's end they are filled with zeros.
    for (std::size_t start = 0; start < s.size(); start += kFrame / 2) {
        for (std::size_t k = 0; k < kFrame; ++k) {
            const float hann = 0.5f - 0.5f * std::cos(2.0f * 3.14159265f * float(k) / float(kFrame - 1));
            const float v = start + k < s.size() ? float(s[start + k]) / 32768.0f : 0.0f;
            buf[k] = {v * hann, 0.0f};
        }
        fft(buf);
        // Bin k stands for k * sampleRate / 2048 Hz, about 21.5 Hz per bin at 44100. Bin 0, the
        // constant offset, is left out.
        for (std::size_t k = 1; k < kFrame / 2; ++k) {
            const double p = std::norm(buf[k]);
            weighted += p * double(k) * clip.sampleRate / double(kFrame);
            energy += p;
        }
    }
    m.centroidHz = energy > 0.0 ? static_cast<float>(weighted / energy) : 0.0f;
    return m;
}

float pitchHz(const AudioClip& clip, float minHz, float maxHz) {
    const auto& s = clip.samples;
    const std::size_t win = static_cast<std::size_t>(0.1f * clip.sampleRate);
    if (s.size() < win || minHz <= 0.0f || maxHz <= minHz) return 0.0f;
    // Start of the loudest window, in 10 ms hops.
    const std::size_t hop = std::max<std::size_t>(1, win / 10);
    std::size_t best = 0;
    double bestEnergy = -1.0;
    for (std::size_t i = 0; i + win <= s.size(); i += hop) {
        double e = 0.0;
        for (std::size_t k = i; k < i + win; ++k) e += double(s[k]) * s[k];
        if (e > bestEnergy) bestEnergy = e, best = i;
    }
    // A higher pitch repeats at a shorter lag: at 44100 Hz, 100 to 1000 Hz means lags 441 down to
    // 44. Capping at half the window leaves at least half of it to compare.
    const std::size_t minLag = static_cast<std::size_t>(clip.sampleRate / maxHz);
    const std::size_t maxLag = std::min(win / 2, static_cast<std::size_t>(clip.sampleRate / minHz));
    // Dividing by both stretches' energy makes the result independent of volume: 1 is an exact
    // repeat, and silence gives 0.
    auto corr = [&](std::size_t lag) {
        double num = 0.0, a = 0.0, b = 0.0;
        for (std::size_t k = best; k + lag < best + win; ++k) {
            num += double(s[k]) * s[k + lag];
            a += double(s[k]) * s[k];
            b += double(s[k + lag]) * s[k + lag];
        }
        return (a > 0.0 && b > 0.0) ? num / std::sqrt(a * b) : 0.0;
    };
    // The spare entries stay 0, so r[lag + 1] can be read at maxLag.
    std::vector<double> r(maxLag + 2, 0.0);
    double top = 0.0;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) top = std::max(top, r[lag] = corr(lag));
    if (top < 0.5) return 0.0f;
    // The shortest lag that comes close to the best one: avoids picking an octave below.
    for (std::size_t lag = std::max<std::size_t>(minLag, 1); lag <= maxLag; ++lag)
        if (r[lag] >= 0.9 * top && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1])
            return float(clip.sampleRate) / float(lag);
    return 0.0f;
}

}  // namespace kd::audio
