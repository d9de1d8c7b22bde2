/*
 * Measures 16-bit audio: level, loudness, brightness and pitch, plus a high-pass filter that
 * returns new samples. Nothing is kept between calls; the filter sections carry state, so a new
 * one is made for each channel. measure() builds its loudest stretch and audible length on
 * loudnessEnvelope() and its spectral centroid on fft(). integratedLoudness() runs the samples
 * through the two K-weighting sections and averages overlapping blocks behind two gates, while
 * pitchHz() compares the loudest stretch of a clip with delayed copies of itself.
 */
#include "engine/audio/ClipAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace kd::audio {

namespace {

// In-place radix-2 transform without scaling. The size must be a power of two, since both the
// reordering and the doubling of len rely on it.
void fft(std::vector<std::complex<float>>& a) {
    const std::size_t n = a.size();
    // Puts the samples in bit-reversed order, with j running as the mirror of i: for n = 8, i = 3
    // (011) gives j = 6 (110). Swapping only when i < j keeps a pair from being swapped back.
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

// One second-order section (direct form I, in double: the K filter's shelf sits close to unity).
struct Section {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values shift first; otherwise both delays would hold the newest sample.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The coefficients come out already divided by a0, as Section expects. The b terms add up to zero,
// so a constant offset in the input dies away.
Section highPassSection(double hz, double q, int rate) {
    const double w = 2.0 * 3.14159265358979 * hz / rate;
    const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w), a0 = 1.0 + alpha;
    Section s;
    s.b0 = (1.0 + c) / 2.0 / a0, s.b1 = -(1.0 + c) / a0, s.b2 = (1.0 + c) / 2.0 / a0;
    s.a1 = -2.0 * c / a0, s.a2 = (1.0 - alpha) / a0;
    return s;
}

// The K weighting at any rate, from the analogue prototype the 48 kHz coefficients come from: a
// high shelf of +4 dB above about 1.7 kHz (the head's effect), then a high-pass at 38 Hz.
Section kShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent prewarps the corner frequency, so the bilinear transform leaves it in place at
    // any sample rate.
    const double k = std::tan(3.14159265358979 * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    Section s;
    s.b0 = (vh + vb * k / q + k * k) / a0;
    s.b1 = 2.0 * (k * k - vh) / a0;
    s.b2 = (vh - vb * k / q + k * k) / a0;
    s.a1 = 2.0 * (k * k - 1.0) / a0;
    s.a2 = (1.0 - k / q + k * k) / a0;
    return s;
}

Section kRumble(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(3.14159265358979 * f0 / rate), a0 = 1.0 + k / q + k * k;
    Section s;
    s.b0 = 1.0, s.b1 = -2.0, s.b2 = 1.0;
    s.a1 = 2.0 * (k * k - 1.0) / a0;
    s.a2 = (1.0 - k / q + k * k) / a0;
    return s;
}

}  // namespace

// Expects interleaved samples. Returns -70 for bad arguments, for input shorter than one 400 ms
// block, and when no block passes the gate.
float integratedLoudness(std::span<const std::int16_t> in, int channels, int rate) {
    constexpr float kSilent = -70.0f;
    if (channels <= 0 || rate <= 0) return kSilent;
    const std::size_t frames = in.size() / static_cast<std::size_t>(channels);
    // At 48 kHz a block is 19200 frames and a hop 4800.
    const std::size_t block = static_cast<std::size_t>(0.4 * rate), hop = block / 4;
    if (frames < block || hop == 0) return kSilent;
    // Mean square of the weighted signal over each 100 ms quarter, summed over the channels.
    std::vector<double> quarters(frames / hop, 0.0);
    for (int c = 0; c < channels; ++c) {
        Section shelf = kShelf(rate), rumble = kRumble(rate);
        // Stops at the last whole hop, which keeps f / hop inside quarters; leftover frames are
        // not counted.
        for (std::size_t f = 0; f < quarters.size() * hop; ++f) {
            const double y = rumble(shelf(in[f * channels + c] / 32768.0));
            quarters[f / hop] += y * y / double(hop);
        }
    }
    std::vector<double> blocks;
    // Blocks overlap by three quarters: ten quarters give seven blocks.
    for (std::size_t q = 0; q + 4 <= quarters.size(); ++q)
        blocks.push_back((quarters[q] + quarters[q + 1] + quarters[q + 2] + quarters[q + 3]) / 4.0);
    // The lower bound keeps the logarithm finite for digital silence, which lands near -120 and so
    // under the gate.
    auto lufs = [](double ms) { return -0.691 + 10.0 * std::log10(std::max(ms, 1e-12)); };
    // Averages the mean squares, not the decibel values, over the blocks louder than the floor; 0
    // means none passed.
    auto gatedMean = [&](double floorLufs) {
        double sum = 0.0;
        std::size_t n = 0;
        for (double b : blocks)
            if (lufs(b) > floorLufs) sum += b, ++n;
        return n ? sum / double(n) : 0.0;
    };
    const double absolute = gatedMean(kSilent);
    if (absolute <= 0.0) return kSilent;
    // The second gate follows the material: if the first pass averages -20, only blocks above -30
    // count, so pauses don't pull the result down.
    const double relative = gatedMean(lufs(absolute) - 10.0);
    return relative > 0.0 ? static_cast<float>(lufs(relative)) : kSilent;
}

// Filters interleaved channels separately, at 16-bit scale. The clamp is needed because the filter
// can overshoot the sample range, and the cast would not hold such a value.
std::vector<std::int16_t> highPassed(std::span<const std::int16_t> in, int channels, int rate, float hz) {
    std::vector<std::int16_t> out(in.size());
    if (channels <= 0) return out;
    for (int c = 0; c < channels; ++c) {
        Section hp = highPassSection(hz, 0.7071067811865476, rate);
        for (std::size_t i = static_cast<std::size_t>(c); i < in.size();
             i += static_cast<std::size_t>(channels))
            out[i] = static_cast<std::int16_t>(std::lround(std::clamp(hp(in[i]), -32768.0, 32767.0)));
    }
    return out;
}

// Gives the RMS of consecutive windows, as a share of full scale. A last window that is not full
// is dropped.
std::vector<float> loudnessEnvelope(std::span<const std::int16_t> s, int sampleRate, float windowSeconds) {
    // At least one sample, or the loop below would not move on.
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
        // Widened to int because 32768, the magnitude of the lowest sample, does not fit in 16
        // bits.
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
    // Too short for a 100 ms stretch, so the whole clip stands in for it.
    if (env.size() < 10) m.activeRms = m.rms;
    const float floor = m.peak * 0.01f;  // -40 dB
    std::size_t last = 0;
    // The factor turns a sine's RMS into its peak, making windows comparable with the peak-based
    // floor. last counts windows up to the final audible one: 42 means 0.42 s.
    for (std::size_t i = 0; i < env.size(); ++i)
        if (env[i] * std::sqrt(2.0f) >= floor) last = i + 1;
    m.audibleSeconds = std::min(m.seconds, float(last) * 0.01f);

    constexpr std::size_t kFrame = 2048;
    double weighted = 0.0, energy = 0.0;
    std::vector<std::complex<float>> buf(kFrame);
    // Frames overlap by half and are padded with zeros past the end, so a clip shorter than 2048
    // samples is still analysed.
    for (std::size_t start = 0; start < s.size(); start += kFrame / 2) {
        for (std::size_t k = 0; k < kFrame; ++k) {
            const float hann = 0.5f - 0.5f * std::cos(2.0f * 3.14159265f * float(k) / float(kFrame - 1));
            const float v = start + k < s.size() ? float(s[start + k]) / 32768.0f : 0.0f;
            buf[k] = {v * hann, 0.0f};
        }
        fft(buf);
        // Skips bin 0, the constant offset, and the upper half, which mirrors the lower for real
        // input. Bin 100 at 44.1 kHz stands for about 2153 Hz.
        for (std::size_t k = 1; k < kFrame / 2; ++k) {
            const double p = std::norm(buf[k]);
            weighted += p * double(k) * clip.sampleRate / double(kFrame);
            energy += p;
        }
    }
    m.centroidHz = energy > 0.0 ? static_cast<float>(weighted / energy) : 0.0f;
    return m;
}

// Finds the delay at which the loudest 100 ms best matches itself and turns it into a frequency.
// Returns 0 for a clip shorter than that, a bad range or no clear period.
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
    // A lag is a period in samples, so the highest pitch gives the shortest lag: 441 Hz at 44.1
    // kHz is 100. Capping at half the window leaves at least half of it to compare.
    const std::size_t minLag = static_cast<std::size_t>(clip.sampleRate / maxHz);
    const std::size_t maxLag = std::min(win / 2, static_cast<std::size_t>(clip.sampleRate / minHz));
    auto corr = [&](std::size_t lag) {
        double num = 0.0, a = 0.0, b = 0.0;
        for (std::size_t k = best; k + lag < best + win; ++k) {
            num += double(s[k]) * s[k + lag];
            a += double(s[k]) * s[k];
            b += double(s[k + lag]) * s[k + lag];
        }
        // Normalised by the energy of both stretches, so the result doesn't depend on how loud the
        // clip is.
        return (a > 0.0 && b > 0.0) ? num / std::sqrt(a * b) : 0.0;
    };
    // The spare entries stay 0, so the neighbour test below can read one past maxLag.
    std::vector<double> r(maxLag + 2, 0.0);
    double top = 0.0;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) top = std::max(top, r[lag] = corr(lag));
    // A weak best match is treated as noise without a pitch.
    if (top < 0.5) return 0.0f;
    // The shortest lag that comes close to the best one: avoids picking an octave below.
    for (std::size_t lag = std::max<std::size_t>(minLag, 1); lag <= maxLag; ++lag)
        if (r[lag] >= 0.9 * top && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1])
            return float(clip.sampleRate) / float(lag);
    return 0.0f;
}

}  // namespace kd::audio
