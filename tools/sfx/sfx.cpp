// Makes every sound of the game by synthesis and writes them as WAV files, then prints how loud,
// how bright and how long each one came out, so the set can be checked without listening.
//
//   sfx <output folder>
//
// Everything is seeded: the same build of the tool always writes the same files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipAnalysis.h"
#include "engine/audio/WavFile.h"

namespace {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;
constexpr float kCeiling = 0.89f;  // no sound peaks above this share of full scale

using Buffer = std::vector<float>;

Buffer silence(float seconds) {
    return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0f);
}
float tAt(std::size_t i) {
    return static_cast<float>(i) / kRate;
}

class Rng {
public:
    explicit Rng(std::uint32_t seed) : s_(seed * 2654435761u + 1u) {}
    float uniform() {  // [0, 1)
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_ >> 8) / 16777216.0f;
    }
    float range(float a, float b) { return a + (b - a) * uniform(); }
    float noise() { return uniform() * 2.0f - 1.0f; }

private:
    std::uint32_t s_;
};

// Second-order filter (the usual cookbook forms), run sample by sample so its centre may move.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, float hz, float q) : kind_(kind) { tune(hz, q); }
    void tune(float hz, float q) {
        hz = std::clamp(hz, 10.0f, kRate * 0.45f);
        const float w = 2.0f * kPi * hz / kRate;
        const float alpha = std::sin(w) / (2.0f * q);
        const float c = std::cos(w);
        float b0, b1, b2;
        switch (kind_) {
            case Kind::LowPass:
                b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
                break;
            case Kind::HighPass:
                b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
                break;
            default:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
        }
        const float a0 = 1 + alpha;
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    Kind kind_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

void mixInto(Buffer& dst, const Buffer& src, float atSeconds, float gain = 1.0f) {
    const std::size_t off = static_cast<std::size_t>(atSeconds * kRate);
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * gain;
}

// Short fades at both ends so no clip starts or stops with a click.
void fadeEnds(Buffer& b, float inSeconds = 0.002f, float outSeconds = 0.01f) {
    const std::size_t fi = std::min(b.size(), static_cast<std::size_t>(inSeconds * kRate));
    const std::size_t fo = std::min(b.size(), static_cast<std::size_t>(outSeconds * kRate));
    for (std::size_t i = 0; i < fi; ++i) b[i] *= float(i) / float(fi);
    for (std::size_t i = 0; i < fo; ++i) b[b.size() - 1 - i] *= float(i) / float(fo);
}

// --- instruments -------------------------------------------------------------------------------

// A thud: a sine that drops quickly in pitch and dies away, a knock of filtered noise on top.
// Higher bodies (the head) ring higher and carry more slap; lower ones are deeper and duller.
Buffer thud(float hz, float slap, float seconds, std::uint32_t seed) {
    Rng rng(seed);
    Buffer b = silence(seconds);
    Biquad knock(Biquad::Kind::LowPass, 1800.0f + 2500.0f * slap, 0.7f);
    Biquad crack(Biquad::Kind::BandPass, 1400.0f + 1600.0f * slap, 1.2f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = tAt(i);
        const float f = hz * (1.0f + 1.6f * std::exp(-t / 0.018f));
        phase += 2.0f * kPi * f / kRate;
        const float body = std::sin(phase) * std::exp(-t / 0.09f);
        const float sub = std::sin(phase * 0.5f) * std::exp(-t / 0.05f) * 0.5f;
        const float n = rng.noise();
        const float k = knock(n) * std::exp(-t / 0.012f) * 0.9f;
        const float s = crack(n) * std::exp(-t / 0.03f) * slap * 2.2f;
        b[i] = body + sub + k + s;
    }
    fadeEnds(b, 0.0005f, 0.03f);
    return b;
}

// A whoosh: noise through a band that sweeps up and back down as the leg passes.
Buffer whoosh(float seconds, float lowHz, float highHz, float heat, std::uint32_t seed) {
    Rng rng(seed);
    Buffer b = silence(seconds);
    Biquad band(Biquad::Kind::BandPass, lowHz, 1.6f);
    Biquad air(Biquad::Kind::HighPass, 300.0f, 0.7f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float x = tAt(i) / seconds;  // 0..1
        // The leg is fastest a little before the middle of the swing.
        const float shape = std::pow(std::sin(kPi * std::pow(x, 0.8f)), 2.0f);
        band.tune(lowHz + (highHz - lowHz) * shape, 1.4f + 1.2f * shape);
        float v = band(air(rng.noise())) * shape;
        // The other kind of kick burns: crackles that ride on the swing.
        if (heat > 0.0f && rng.uniform() < 0.004f * heat) v += rng.noise() * 0.9f * shape;
        b[i] = v;
    }
    fadeEnds(b, 0.005f, 0.02f);
    return b;
}

struct Formant {
    float hz, width, gain;
};

// A voiced sound: a glottal pulse train (harmonics falling 12 dB an octave) with a little breath,
// through three formant bands, with the pitch moving from f0Start to f0End.
Buffer voice(float seconds, float f0Start, float f0End, const std::vector<Formant>& formants, float breath,
             float attack, std::uint32_t seed) {
    Rng rng(seed);
    Buffer src = silence(seconds);
    float phase = 0.0f;
    const float vibratoHz = rng.range(5.0f, 7.0f);
    for (std::size_t i = 0; i < src.size(); ++i) {
        const float x = tAt(i) / seconds;
        const float f0 =
            (f0Start + (f0End - f0Start) * x) * (1.0f + 0.012f * std::sin(2 * kPi * vibratoHz * tAt(i)));
        phase += 2.0f * kPi * f0 / kRate;
        float v = 0.0f;
        const int harmonics = std::min(60, static_cast<int>(kRate * 0.45f / f0));
        for (int h = 1; h <= harmonics; ++h) v += std::sin(phase * h) / float(h * h) * 2.0f;
        src[i] = v + rng.noise() * breath;
    }
    Buffer out = silence(seconds);
    for (const Formant& f : formants) {
        Biquad bp(Biquad::Kind::BandPass, f.hz, f.hz / f.width);
        for (std::size_t i = 0; i < out.size(); ++i) out[i] += bp(src[i]) * f.gain;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = tAt(i);
        const float env = std::min(1.0f, t / attack) * std::pow(1.0f - t / seconds, 1.6f);
        out[i] *= env;
    }
    fadeEnds(out, 0.003f, 0.02f);
    return out;
}

const std::vector<Formant> kUh{{640, 90, 1.0f}, {1190, 110, 0.5f}, {2390, 160, 0.25f}};
const std::vector<Formant> kOh{{570, 80, 1.0f}, {840, 100, 0.6f}, {2410, 170, 0.2f}};
const std::vector<Formant> kAh{{750, 100, 1.0f}, {1220, 120, 0.55f}, {2600, 170, 0.25f}};

std::vector<Formant> scaled(const std::vector<Formant>& f, float k) {
    std::vector<Formant> out = f;
    for (auto& x : out) x.hz *= k, x.width *= k;
    return out;
}

// One hand clap: a few micro-bursts of bright noise in a few milliseconds, then a short tail.
Buffer clap(Rng& rng, float brightness) {
    Buffer b = silence(0.06f);
    Biquad bp(Biquad::Kind::BandPass, 1100.0f * brightness, 0.9f);
    Biquad hp(Biquad::Kind::HighPass, 500.0f, 0.7f);
    const float bursts[] = {0.0f, 0.004f + rng.range(0, 0.002f), 0.009f + rng.range(0, 0.003f)};
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = tAt(i);
        float env = 0.0f;
        for (float s : bursts)
            if (t >= s) env = std::max(env, std::exp(-(t - s) / 0.0035f));
        env = std::max(env, 0.45f * std::exp(-t / 0.018f));
        b[i] = bp(hp(rng.noise())) * env;
    }
    return b;
}

// A crowd: clappers at their own tempo with human jitter, voices cheering on an open vowel, and a
// bed of murmur, swelling in and fading out.
Buffer crowd(float seconds, int clappers, int cheerers, float whistles, std::uint32_t seed) {
    Rng rng(seed);
    Buffer b = silence(seconds + 0.1f);
    for (int c = 0; c < clappers; ++c) {
        const float rate = rng.range(3.2f, 4.6f);
        const float bright = rng.range(0.8f, 1.6f);
        const float gain = rng.range(0.35f, 1.0f);
        for (float t = rng.range(0.0f, 0.3f); t < seconds - 0.1f;
             t += 1.0f / rate + rng.range(-0.02f, 0.02f)) {
            const float swell = std::min(1.0f, t / 0.35f) * std::min(1.0f, (seconds - t) / 0.9f);
            mixInto(b, clap(rng, bright), t, gain * swell);
        }
    }
    for (int v = 0; v < cheerers; ++v) {
        const bool high = rng.uniform() < 0.5f;
        const float f0 = high ? rng.range(230.0f, 330.0f) : rng.range(120.0f, 190.0f);
        const float len = rng.range(0.8f, std::min(1.8f, seconds * 0.7f));
        const float start = rng.range(0.05f, std::max(0.1f, seconds - len - 0.2f));
        auto cheer = voice(len, f0 * 1.08f, f0 * rng.range(0.9f, 1.2f),
                           scaled(rng.uniform() < 0.5f ? kAh : kOh, high ? 1.15f : 1.0f), 0.25f, 0.12f,
                           seed * 31u + v);
        mixInto(b, cheer, start, 0.12f);
    }
    for (int w = 0; w < int(whistles); ++w) {
        Buffer wh = silence(0.5f);
        float phase = 0.0f;
        const float base = rng.range(1800.0f, 2600.0f);
        for (std::size_t i = 0; i < wh.size(); ++i) {
            const float x = tAt(i) / 0.5f;
            phase += 2 * kPi * base * (1.0f + 0.25f * std::sin(kPi * x)) / kRate;
            wh[i] = std::sin(phase) * std::sin(kPi * x) * 0.25f;
        }
        mixInto(b, wh, rng.range(0.2f, seconds - 0.7f));
    }
    Biquad murmur(Biquad::Kind::BandPass, 500.0f, 0.6f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = tAt(i);
        const float swell = std::min(1.0f, t / 0.5f) * std::max(0.0f, std::min(1.0f, (seconds - t) / 1.0f));
        b[i] += murmur(rng.noise()) * 0.25f * swell;
    }
    fadeEnds(b, 0.01f, 0.2f);
    return b;
}

float noteHz(int midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// A bright plucked note: odd and even partials with a bell-like decay and a sparkle an octave up.
Buffer pluck(int midi, float seconds, float decay, float sparkle) {
    Buffer b = silence(seconds);
    const float f = noteHz(midi);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = tAt(i);
        const float w = 2 * kPi * f * t;
        float v = std::sin(w) + 0.45f * std::sin(2 * w) + 0.3f * std::sin(3 * w) + 0.12f * std::sin(4 * w);
        v += sparkle * std::sin(4 * w + 0.3f) * std::exp(-t / 0.05f);
        b[i] = v * std::min(1.0f, t / 0.004f) * std::exp(-t / decay);
    }
    fadeEnds(b, 0.0f, 0.02f);
    return b;
}

// A soft round tone (the fail jingle's sighing horn): a few partials through a closing low-pass.
Buffer horn(int midi, float seconds, float bendSemitones) {
    Buffer b = silence(seconds);
    Biquad lp(Biquad::Kind::LowPass, 2500.0f, 0.8f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float x = tAt(i) / seconds;
        const float f = noteHz(midi) * std::pow(2.0f, bendSemitones * x * x / 12.0f) *
                        (1.0f + 0.01f * std::sin(2 * kPi * 5.5f * tAt(i)));
        phase += 2 * kPi * f / kRate;
        float v = 0.0f;
        for (int h = 1; h <= 6; ++h) v += std::sin(phase * h) / float(h);
        lp.tune(2500.0f - 1700.0f * x, 0.8f);
        b[i] = lp(v) * std::min(1.0f, tAt(i) / 0.03f) * (1.0f - 0.6f * x);
    }
    fadeEnds(b, 0.0f, 0.05f);
    return b;
}

// --- the clips ---------------------------------------------------------------------------------

Buffer makeMusic() {
    // Four bars at 120 beats a minute: Am F C G, bass on the eighths, a soft pad, a light kit.
    // The tail past the end is folded back onto the start so the loop has no seam.
    constexpr float kBeat = 0.5f;
    constexpr float kLength = 16 * kBeat;
    Buffer b = silence(kLength + 1.0f);
    Rng rng(7);
    const int roots[4] = {57, 53, 48, 55};  // A3 F3 C3 G3
    const int thirds[4] = {3, 4, 4, 4};
    for (int bar = 0; bar < 4; ++bar) {
        const int r = roots[bar];
        for (int e = 0; e < 8; ++e) {
            const int note = r - 12 + ((e % 4 == 3) ? 7 : 0);
            Buffer bass = silence(0.24f);
            Biquad lp(Biquad::Kind::LowPass, 600.0f, 0.9f);
            float ph = 0.0f;
            for (std::size_t i = 0; i < bass.size(); ++i) {
                ph += 2 * kPi * noteHz(note) / kRate;
                const float saw = 2.0f * (ph / (2 * kPi) - std::floor(ph / (2 * kPi) + 0.5f));
                bass[i] = lp(0.6f * std::sin(ph) + 0.4f * saw) * std::exp(-tAt(i) / 0.15f);
            }
            fadeEnds(bass, 0.003f, 0.02f);
            mixInto(b, bass, bar * 4 * kBeat + e * kBeat / 2, 0.55f);
        }
        for (int chordNote : {r, r + thirds[bar], r + 7, r + 12}) {
            Buffer pad = silence(4 * kBeat);
            Biquad lp(Biquad::Kind::LowPass, 1400.0f, 0.7f);
            float ph = 0.0f;
            for (std::size_t i = 0; i < pad.size(); ++i) {
                ph +=
                    2 * kPi * noteHz(chordNote) * (1.0f + 0.002f * std::sin(2 * kPi * 0.7f * tAt(i))) / kRate;
                const float x = tAt(i) / (4 * kBeat);
                pad[i] = lp(std::sin(ph) + 0.3f * std::sin(2 * ph) + 0.15f * std::sin(3 * ph)) *
                         std::min(1.0f, x / 0.1f) * std::min(1.0f, (1.0f - x) / 0.15f);
            }
            mixInto(b, pad, bar * 4 * kBeat, 0.09f);
        }
        // A little lead figure on the off-beats of the bar's second half.
        for (int k = 0; k < 3; ++k)
            mixInto(b, pluck(r + 12 + (k == 1 ? 7 : thirds[bar] + (k == 2 ? 9 : 0)), 0.3f, 0.12f, 0.1f),
                    bar * 4 * kBeat + (2.5f + k * 0.5f) * kBeat, 0.1f);
    }
    for (int beat = 0; beat < 16; ++beat) {
        const float t = beat * kBeat;
        if (beat % 2 == 0) mixInto(b, thud(55.0f, 0.0f, 0.3f, 100 + beat), t, 0.5f);
        if (beat % 2 == 1) {
            Buffer snare = silence(0.18f);
            Biquad bp(Biquad::Kind::BandPass, 1800.0f, 0.7f);
            for (std::size_t i = 0; i < snare.size(); ++i)
                snare[i] = (bp(rng.noise()) * 1.2f + 0.4f * std::sin(2 * kPi * 190.0f * tAt(i))) *
                           std::exp(-tAt(i) / 0.05f);
            mixInto(b, snare, t, 0.35f);
        }
        for (int h = 0; h < 2; ++h) {
            Buffer hat = silence(0.05f);
            Biquad hp(Biquad::Kind::HighPass, 6000.0f, 0.7f);
            for (std::size_t i = 0; i < hat.size(); ++i)
                hat[i] = hp(rng.noise()) * std::exp(-tAt(i) / 0.012f);
            mixInto(b, hat, t + h * kBeat / 2, 0.18f);
        }
    }
    const std::size_t loop = static_cast<std::size_t>(kLength * kRate);
    for (std::size_t i = loop; i < b.size(); ++i) b[i - loop] += b[i];
    b.resize(loop);
    return b;
}

Buffer makeJingleComplete() {
    // A fanfare that loops: C E G C' (held), A B C' on top of a chord, ending before the seam.
    constexpr float kLength = 2.4f;
    Buffer b = silence(kLength + 0.6f);
    const struct {
        int midi;
        float at, len;
    } notes[] = {{72, 0.0f, 0.2f},  {76, 0.15f, 0.2f}, {79, 0.3f, 0.2f}, {84, 0.45f, 0.6f},
                 {81, 1.05f, 0.2f}, {83, 1.2f, 0.2f},  {84, 1.35f, 0.9f}};
    for (const auto& n : notes) mixInto(b, pluck(n.midi, n.len + 0.25f, n.len * 0.9f, 0.35f), n.at, 0.5f);
    for (int m : {60, 64, 67}) mixInto(b, pluck(m, 1.0f, 0.5f, 0.0f), 1.35f, 0.25f);
    for (int m : {48, 55}) mixInto(b, pluck(m, 0.8f, 0.4f, 0.0f), 0.45f, 0.2f);
    const std::size_t loop = static_cast<std::size_t>(kLength * kRate);
    for (std::size_t i = loop; i < b.size(); ++i) b[i - loop] += b[i];
    b.resize(loop);
    return b;
}

Buffer makeJingleFail() {
    Buffer b = silence(2.2f);
    const int notes[] = {67, 66, 65};
    for (int k = 0; k < 3; ++k) mixInto(b, horn(notes[k], 0.42f, 0.0f), k * 0.45f, 0.5f);
    mixInto(b, horn(64, 0.9f, -1.0f), 1.35f, 0.5f);
    fadeEnds(b, 0.0f, 0.1f);
    return b;
}

Buffer makeJinglePower() {
    Buffer b = silence(1.0f);
    const int notes[] = {72, 76, 79, 84, 88};
    for (int k = 0; k < 5; ++k) mixInto(b, pluck(notes[k], 0.45f, 0.18f, 0.5f), k * 0.07f, 0.45f);
    // A shimmer rising behind the arpeggio.
    Rng rng(11);
    Biquad bp(Biquad::Kind::BandPass, 3000.0f, 3.0f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float x = tAt(i) / 1.0f;
        bp.tune(2500.0f + 4000.0f * x, 4.0f);
        b[i] += bp(rng.noise()) * std::sin(kPi * x) * 0.35f;
    }
    fadeEnds(b, 0.002f, 0.1f);
    return b;
}

Buffer makeJingleUpgrade() {
    Buffer b = silence(1.3f);
    mixInto(b, pluck(67, 0.3f, 0.15f, 0.3f), 0.0f, 0.5f);
    mixInto(b, pluck(72, 0.3f, 0.15f, 0.3f), 0.12f, 0.5f);
    mixInto(b, pluck(76, 0.3f, 0.15f, 0.3f), 0.24f, 0.5f);
    for (int m : {72, 76, 79, 84}) mixInto(b, pluck(m, 0.95f, 0.4f, 0.3f), 0.36f, 0.3f);
    return b;
}

Buffer makeClick() {
    Buffer b = silence(0.05f);
    Rng rng(3);
    Biquad hp(Biquad::Kind::HighPass, 2500.0f, 0.7f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = tAt(i);
        b[i] = std::sin(2 * kPi * 1900.0f * t) * std::exp(-t / 0.006f) +
               hp(rng.noise()) * std::exp(-t / 0.002f) * 0.6f;
    }
    fadeEnds(b, 0.0002f, 0.005f);
    return b;
}

Buffer makeFall(std::uint32_t seed) {
    Rng rng(seed);
    Buffer b = silence(0.7f);
    mixInto(b, thud(58.0f + rng.range(-5.0f, 5.0f), 0.05f, 0.45f, seed), 0.0f, 1.0f);
    mixInto(b, thud(70.0f, 0.0f, 0.3f, seed + 1), 0.13f + rng.range(0.0f, 0.05f), 0.35f);
    Biquad lp(Biquad::Kind::LowPass, 900.0f, 0.7f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = tAt(i);
        b[i] += lp(rng.noise()) * std::exp(-t / 0.12f) * 0.5f;  // cloth and dust on the floor
    }
    fadeEnds(b, 0.0005f, 0.05f);
    return b;
}

Buffer makeDead(std::uint32_t seed) {
    Rng rng(seed);
    Buffer b = silence(1.0f);
    mixInto(b, voice(0.6f, rng.range(135.0f, 150.0f), 78.0f, kOh, 0.35f, 0.03f, seed), 0.0f, 1.0f);
    mixInto(b, makeFall(seed + 5), 0.42f, 0.8f);
    return b;
}

Buffer makeMove(std::uint32_t seed) {
    Rng rng(seed);
    Buffer b = silence(0.4f);
    for (float at : {0.0f, 0.17f + rng.range(0.0f, 0.04f)}) {
        Buffer step = silence(0.12f);
        Biquad bp(Biquad::Kind::BandPass, rng.range(700.0f, 1100.0f), 0.8f);
        for (std::size_t i = 0; i < step.size(); ++i) {
            const float t = tAt(i);
            step[i] = bp(rng.noise()) * std::min(1.0f, t / 0.004f) * std::exp(-t / 0.03f) +
                      0.5f * std::sin(2 * kPi * 90.0f * t) * std::exp(-t / 0.02f);
        }
        mixInto(b, step, at);
    }
    fadeEnds(b, 0.001f, 0.03f);
    return b;
}

// --- output ------------------------------------------------------------------------------------

struct Made {
    std::string name;
    Buffer buffer;
    float targetRms;     // level of the loudest 100 ms: the set's balance
    float drive = 0.0f;  // soft saturation: thickens a peaky sound so it reaches its level below the ceiling
};

kd::AudioClip toClip(const Made& m) {
    Buffer b = m.buffer;
    if (m.drive > 0.0f) {
        float peak = 0.0f;
        for (float v : b) peak = std::max(peak, std::abs(v));
        if (peak > 0.0f)
            for (float& v : b) v = std::tanh(m.drive * v / peak);
    }
    kd::AudioClip probe;
    probe.sampleRate = kRate;
    auto quantise = [&](float gain) {
        probe.samples.resize(b.size());
        for (std::size_t i = 0; i < b.size(); ++i)
            probe.samples[i] =
                static_cast<std::int16_t>(std::lround(std::clamp(b[i] * gain, -1.0f, 1.0f) * 32767.0f));
    };
    float peak = 0.0f;
    for (float v : b) peak = std::max(peak, std::abs(v));
    float gain = peak > 0.0f ? 0.5f / peak : 1.0f;
    quantise(gain);
    const float rms = kd::audio::measure(probe).activeRms;
    if (rms > 0.0f) gain *= m.targetRms / rms;
    // Balance first, then the ceiling: a sound that cannot reach its level without clipping stays quieter.
    gain = std::min(gain, kCeiling / peak);
    quantise(gain);
    probe.name = m.name;
    return probe;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);

    // Loudness targets: hits loudest, then kicks and voices, crowd and jingles below, music lowest.
    constexpr float kHit = 0.30f, kKick = 0.20f, kVoice = 0.20f, kCrowd = 0.14f, kJingle = 0.16f,
                    kMusic = 0.09f;
    std::vector<Made> set;
    set.push_back({"music_loop", makeMusic(), kMusic});
    set.push_back({"crowd_clap_1", crowd(2.6f, 18, 8, 0, 21), kCrowd});
    set.push_back({"crowd_clap_2", crowd(2.8f, 22, 10, 1, 22), kCrowd});
    set.push_back({"crowd_clap_ko", crowd(4.0f, 40, 20, 3, 23), kCrowd * 1.2f});
    set.push_back({"jingle_power", makeJinglePower(), kJingle});
    set.push_back({"jingle_upgrade", makeJingleUpgrade(), kJingle});
    set.push_back({"jingle_level_complete", makeJingleComplete(), kJingle});
    set.push_back({"jingle_level_fail", makeJingleFail(), kJingle});
    set.push_back({"button_click", makeClick(), 0.14f});

    // Normal kicks swish; the other kind is longer, lower and crackles.
    set.push_back({"kick_1", whoosh(0.28f, 500.0f, 2600.0f, 0.0f, 31), kKick});
    set.push_back({"kick_2", whoosh(0.32f, 450.0f, 2300.0f, 0.0f, 32), kKick});
    for (int k = 0; k < 3; ++k)
        set.push_back({"kick_power_" + std::to_string(k + 1),
                       whoosh(0.42f + 0.04f * k, 300.0f, 1600.0f, 3.0f, 33 + k), kKick, 1.5f});

    // Hits by height: the head rings highest, the shins lowest.
    const float high[3] = {210.0f, 230.0f, 195.0f}, mid[2] = {132.0f, 146.0f}, low[2] = {86.0f, 95.0f};
    for (int k = 0; k < 3; ++k)
        set.push_back({"hit_high_" + std::to_string(k + 1), thud(high[k], 1.0f, 0.32f, 41 + k), kHit, 3.0f});
    for (int k = 0; k < 2; ++k)
        set.push_back({"hit_mid_" + std::to_string(k + 1), thud(mid[k], 0.5f, 0.36f, 44 + k), kHit, 3.0f});
    for (int k = 0; k < 2; ++k)
        set.push_back({"hit_low_" + std::to_string(k + 1), thud(low[k], 0.15f, 0.4f, 46 + k), kHit, 3.0f});

    // Hurt voices: a short grunt per build, deeper for heavier builds, higher for women.
    struct Build {
        const char* name;
        float male, female;
    } builds[] = {{"slim", 150.0f, 290.0f}, {"normal", 122.0f, 245.0f}, {"heavy", 92.0f, 205.0f}};
    std::uint32_t seed = 60;
    for (const char* gender : {"male", "female"}) {
        const bool female = gender[0] == 'f';
        for (const Build& bd : builds) {
            const float f0 = female ? bd.female : bd.male;
            const float formantScale = female ? 1.17f : (bd.name[0] == 'h' ? 0.92f : 1.0f);
            for (int k = 0; k < 2; ++k) {
                const float len = 0.24f + 0.06f * k;
                set.push_back({std::string("voice_") + gender + "_" + bd.name + "_" + std::to_string(k + 1),
                               voice(len, f0 * 1.18f, f0 * 0.86f, scaled(k == 0 ? kUh : kAh, formantScale),
                                     0.3f, 0.012f, seed++),
                               kVoice});
            }
        }
    }
    for (int k = 0; k < 2; ++k)
        set.push_back({"fall_" + std::to_string(k + 1), makeFall(80 + k), kHit * 0.8f, 2.0f});
    for (int k = 0; k < 2; ++k)
        set.push_back({"dead_" + std::to_string(k + 1), makeDead(90 + k), kHit * 0.8f, 2.0f});
    for (int k = 0; k < 2; ++k)
        set.push_back({"move_" + std::to_string(k + 1), makeMove(95 + k), kKick * 0.6f});

    std::printf("%-24s %7s %6s %6s %8s %8s %8s\n", "clip", "seconds", "peak", "level", "centroid", "pitch",
                "audible");
    bool ok = true;
    for (const Made& m : set) {
        const kd::AudioClip clip = toClip(m);
        const auto x = kd::audio::measure(clip);
        const float pitch = kd::audio::pitchHz(clip, 60.0f, 500.0f);
        std::printf("%-24s %7.3f %6.3f %6.3f %8.0f %8.1f %8.3f\n", m.name.c_str(), x.seconds, x.peak,
                    x.activeRms, x.centroidHz, pitch, x.audibleSeconds);
        if (!kd::writeWav(out / (m.name + ".wav"), clip)) {
            std::fprintf(stderr, "cannot write %s\n", m.name.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
