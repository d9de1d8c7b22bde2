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
// `knockHz` is where the body's knock rings above the thud: a phone's small speaker plays nothing
// of the thud itself, so the height must be heard there too (with the body's own overtones).
Buffer thud(float hz, float slap, float seconds, std::uint32_t seed, float knockHz = 0.0f) {
    Rng rng(seed);
    Buffer b = silence(seconds);
    Biquad knock(Biquad::Kind::LowPass, 1800.0f + 2500.0f * slap, 0.7f);
    Biquad crack(Biquad::Kind::BandPass, 1400.0f + 1600.0f * slap, 1.2f);
    Biquad ring(Biquad::Kind::BandPass, std::max(knockHz, 100.0f), 4.0f);
    Biquad click(Biquad::Kind::HighPass, 3000.0f, 0.7f);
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
        float v = body + sub + k + s;
        if (knockHz > 0.0f) {
            // The body's overtones (a struck pad, not a pure sine) and the knock at the height's
            // own pitch, with a click of attack: what carries on a small speaker.
            const float over = 0.55f * std::sin(2.0f * phase + 0.4f) * std::exp(-t / 0.05f) +
                               0.35f * std::sin(3.0f * phase + 1.1f) * std::exp(-t / 0.035f) +
                               0.2f * std::sin(5.0f * phase) * std::exp(-t / 0.02f);
            const float tone = std::sin(2.0f * kPi * knockHz * t) * std::exp(-t / 0.045f) * 0.5f;
            // The deeper the thud, the less of it a small speaker keeps: the more knock it gets.
            const float carry = std::clamp(200.0f / hz, 1.0f, 2.6f);
            v += carry * (over + ring(n) * std::exp(-t / 0.04f) * 5.0f + tone) +
                 click(n) * std::exp(-t / 0.0025f) * 1.6f;
        }
        b[i] = v;
    }
    fadeEnds(b, 0.0005f, 0.03f);
    return b;
}

// A whoosh: noise through a band that sweeps up and back down as the leg passes. The leg is
// fastest at `peakShare` of the swing: the game starts the whoosh with the swing, so it peaks just
// before the kick lands and its tail runs on under the thud.
Buffer whoosh(float seconds, float lowHz, float highHz, float heat, std::uint32_t seed,
              float peakShare = 0.4f) {
    Rng rng(seed);
    Buffer b = silence(seconds);
    Biquad band(Biquad::Kind::BandPass, lowHz, 1.6f);
    Biquad air(Biquad::Kind::HighPass, 300.0f, 0.7f);
    // x^e reaches one half (the sine's top) at peakShare.
    const float e = std::log(0.5f) / std::log(std::clamp(peakShare, 0.05f, 0.95f));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float x = tAt(i) / seconds;  // 0..1
        const float shape = std::pow(std::sin(kPi * std::pow(x, e)), 2.0f);
        band.tune(lowHz + (highHz - lowHz) * shape, 1.4f + 1.2f * shape);
        float v = band(air(rng.noise())) * shape;
        // The boosted kick burns: crackles that ride on the swing and on after it.
        if (heat > 0.0f && rng.uniform() < 0.004f * heat)
            v += rng.noise() * 0.9f * std::max(shape, 0.3f * (1.0f - x));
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

// --- music -------------------------------------------------------------------------------------

// A bell or a bar struck with a soft mallet: a sine with the bar's inharmonic overtones, which die
// first.
Buffer bell(int midi, float seconds, float decay, float brightness) {
    Buffer b = silence(seconds);
    const float f = noteHz(midi);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = tAt(i);
        const float w = 2 * kPi * f * t;
        const float v =
            std::sin(w) + brightness * (0.5f * std::sin(3.93f * w) * std::exp(-t / (decay * 0.3f)) +
                                        0.25f * std::sin(2.0f * w) * std::exp(-t / (decay * 0.6f)));
        b[i] = v * std::min(1.0f, t / 0.002f) * std::exp(-t / decay);
    }
    fadeEnds(b, 0.0f, 0.02f);
    return b;
}

// A held synth note: a pulse of a few odd and even partials through a low-pass at `cutoffHz`.
Buffer synth(int midi, float seconds, float cutoffHz, float attack, float release, float width) {
    Buffer b = silence(seconds);
    Biquad lp(Biquad::Kind::LowPass, cutoffHz, 0.9f);
    const float f = noteHz(midi);
    float phase = 0.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = tAt(i);
        phase += 2 * kPi * f * (1.0f + 0.003f * std::sin(2 * kPi * 5.0f * t)) / kRate;
        float v = 0.0f;
        for (int h = 1; h <= 9; ++h) v += std::sin(phase * h) * (h % 2 ? 1.0f : width) / float(h);
        const float env = std::min(1.0f, t / attack) * std::min(1.0f, (seconds - t) / release);
        b[i] = lp(v) * std::max(env, 0.0f);
    }
    fadeEnds(b, 0.002f, 0.01f);
    return b;
}

Buffer noiseHit(std::uint32_t seed, float seconds, Biquad::Kind kind, float hz, float q, float decay,
                float tone = 0.0f) {
    Rng rng(seed);
    Buffer b = silence(seconds);
    Biquad f(kind, hz, q);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = tAt(i);
        b[i] = (f(rng.noise()) + tone * std::sin(2 * kPi * 190.0f * t)) * std::exp(-t / decay);
    }
    fadeEnds(b, 0.0005f, 0.005f);
    return b;
}

// A kick drum that a small speaker still plays: the low thud and a beater's click.
Buffer kickDrum(std::uint32_t seed) {
    Buffer b = thud(55.0f, 0.0f, 0.3f, seed);
    mixInto(b, noiseHit(seed + 7, 0.03f, Biquad::Kind::BandPass, 2500.0f, 0.8f, 0.004f), 0.0f, 0.6f);
    return b;
}

enum class Style { Menu, Temple, City, Beach };

struct Piece {
    Style style;
    float bpm;
    int bars;                // 4 beats each
    std::vector<int> roots;  // one chord root a bar (MIDI)
    std::vector<int> minor;  // 1 for a minor chord
    std::vector<int> scale;  // the melody's steps above the key
    int key;                 // MIDI note of the scale's first step, in the melody's octave
    std::uint32_t seed;
};

// A melody for one bar: eighths on a rhythm of the piece's own, chord tones on the strong beats,
// steps of the scale between them.
std::vector<std::pair<int, int>> melodyBar(Rng& rng, const Piece& p, int root, bool minor, int& last,
                                           const std::vector<int>& rhythm) {
    std::vector<int> notes;  // every scale note in two octaves
    for (int o = 0; o < 2; ++o)
        for (int st : p.scale) notes.push_back(p.key + st + 12 * o);
    auto nearestIndex = [&](int midi) {
        int best = 0;
        for (int i = 0; i < int(notes.size()); ++i)
            if (std::abs(notes[i] - midi) < std::abs(notes[best] - midi)) best = i;
        return best;
    };
    std::vector<std::pair<int, int>> out;  // (eighth, midi)
    for (int e : rhythm) {
        int target;
        if (e % 4 == 0) {
            // A chord tone near the last note.
            const int tones[3] = {root, root + (minor ? 3 : 4), root + 7};
            int best = 0, bestDist = 99;
            for (int oct = -2; oct <= 3; ++oct)
                for (int t : tones) {
                    const int m = t + 12 * oct;
                    if (m < notes.front() || m > notes.back()) continue;
                    const int d = std::abs(m - last) + (rng.uniform() < 0.3f ? 3 : 0);
                    if (d < bestDist) bestDist = d, best = m;
                }
            target = best ? best : notes[nearestIndex(last)];
        } else {
            const int step = rng.uniform() < 0.5f ? 1 : -1;
            const int i = std::clamp(nearestIndex(last) + step * (rng.uniform() < 0.25f ? 2 : 1), 0,
                                     int(notes.size()) - 1);
            target = notes[static_cast<std::size_t>(i)];
        }
        out.push_back({e, target});
        last = target;
    }
    return out;
}

// A piece of music that loops: the tail past the end is folded back onto the start so the loop has
// no seam. Written for the hits to sit on: the bass is light, and the tune and the drums' tops sit
// where a phone's speaker plays them.
Buffer makePiece(const Piece& p) {
    const float beat = 60.0f / p.bpm;
    const float eighth = beat / 2;
    const float length = float(p.bars) * 4 * beat;
    Buffer b = silence(length + 2.0f);
    Rng rng(p.seed);

    // Two rhythms for the tune, the second for the phrase's answering bars.
    auto rhythmOf = [&]() {
        std::vector<int> r = {0};
        for (int e = 1; e < 8; ++e)
            if (rng.uniform() < (e % 2 ? 0.45f : 0.7f)) r.push_back(e);
        return r;
    };
    const std::vector<int> rhythmA = rhythmOf(), rhythmB = rhythmOf();
    int last = p.key + 7;
    std::vector<std::vector<std::pair<int, int>>> phrase;  // the first half, repeated with a new end
    for (int bar = 0; bar < p.bars; ++bar) {
        const int root = p.roots[static_cast<std::size_t>(bar) % p.roots.size()];
        const bool minor = p.minor[static_cast<std::size_t>(bar) % p.minor.size()] != 0;
        const float t0 = float(bar) * 4 * beat;

        // The tune.
        std::vector<std::pair<int, int>> tune;
        if (bar >= p.bars / 2 && bar < p.bars - 1)
            tune = phrase[static_cast<std::size_t>(bar - p.bars / 2)];
        else
            tune = melodyBar(rng, p, root + 12 * ((p.key - root) / 12), minor, last,
                             bar % 2 ? rhythmB : rhythmA);
        if (bar < p.bars / 2) phrase.push_back(tune);
        for (std::size_t k = 0; k < tune.size(); ++k) {
            const int e = tune[k].first;
            const int next = k + 1 < tune.size() ? tune[k + 1].first : 8;
            const float len = float(next - e) * eighth;
            const float at = t0 + float(e) * eighth;
            switch (p.style) {
                case Style::Menu:
                    mixInto(b, bell(tune[k].second, len + 0.6f, 0.45f, 0.6f), at, 0.22f);
                    break;
                case Style::Temple:
                    mixInto(b, pluck(tune[k].second, len + 0.4f, 0.22f, 0.5f), at, 0.2f);
                    break;
                case Style::City:
                    mixInto(b, synth(tune[k].second, len * 0.9f, 2600.0f, 0.005f, 0.03f, 0.4f), at, 0.13f);
                    break;
                case Style::Beach:
                    mixInto(b, bell(tune[k].second, len + 0.3f, 0.25f, 1.0f), at, 0.24f);
                    break;
            }
        }

        // The chord (a drone of root and fifth at the temple).
        std::vector<int> chord = {root, root + (minor ? 3 : 4), root + 7};
        if (p.style == Style::Temple) chord = {root - 12, root - 5};
        const float padCut = p.style == Style::City ? 1800.0f : 1400.0f;
        for (int n : chord)
            mixInto(b, synth(n, 4 * beat + 0.05f, padCut, 0.08f, 0.3f, 0.6f), t0,
                    p.style == Style::Temple ? 0.05f : 0.045f);

        // The bass, light: its overtones carry it more than its fundamental does.
        auto bass = [&](int midi, float at, float len) {
            mixInto(b, synth(midi, len, 900.0f, 0.005f, 0.05f, 0.8f), at, 0.3f);
        };
        switch (p.style) {
            case Style::Menu:
                bass(root - 12, t0, 2 * beat - 0.05f);
                bass(root - 12 + 7, t0 + 2 * beat, 2 * beat - 0.05f);
                break;
            case Style::Temple:
                bass(root - 12, t0, 4 * beat - 0.1f);
                break;
            case Style::City:
                for (int e = 0; e < 8; ++e)
                    bass(root - 12 + (e % 2 ? 12 : 0), t0 + float(e) * eighth, eighth * 0.8f);
                break;
            case Style::Beach:
                bass(root - 12, t0, 1.5f * beat);
                bass(root - 5, t0 + 1.5f * beat, 0.5f * beat);
                bass(root - 12, t0 + 2 * beat, 2 * beat - 0.05f);
                break;
        }

        // The drums.
        const std::uint32_t ds = p.seed * 100u + std::uint32_t(bar) * 8u;
        for (int bt = 0; bt < 4; ++bt) {
            const float at = t0 + float(bt) * beat;
            switch (p.style) {
                case Style::Menu:
                    if (bt % 2 == 0) mixInto(b, kickDrum(ds + bt), at, 0.3f);
                    if (bt % 2 == 1)
                        mixInto(b, noiseHit(ds + bt, 0.05f, Biquad::Kind::BandPass, 3200.0f, 2.0f, 0.01f), at,
                                0.2f);
                    for (int h = 0; h < 2; ++h)
                        mixInto(b,
                                noiseHit(ds + 10 + bt * 2 + h, 0.06f, Biquad::Kind::HighPass, 5000.0f, 0.7f,
                                         0.015f),
                                at + float(h) * eighth, 0.1f);
                    break;
                case Style::Temple:
                    // Big drums on one and the and of two, a smaller one on four, a woodblock between.
                    if (bt == 0 || bt == 2)
                        mixInto(b, thud(bt == 0 ? 80.0f : 95.0f, 0.2f, 0.5f, ds + bt, 600.0f), at, 0.35f);
                    if (bt == 1) mixInto(b, thud(120.0f, 0.3f, 0.35f, ds + 5, 800.0f), at + eighth, 0.25f);
                    if (bt == 3) mixInto(b, thud(150.0f, 0.4f, 0.3f, ds + 6, 1000.0f), at, 0.22f);
                    mixInto(b, noiseHit(ds + 20 + bt, 0.05f, Biquad::Kind::BandPass, 1700.0f, 8.0f, 0.02f),
                            at + eighth, 0.25f);
                    break;
                case Style::City:
                    mixInto(b, kickDrum(ds + bt), at, 0.4f);
                    if (bt % 2 == 1)
                        mixInto(
                            b,
                            noiseHit(ds + 30 + bt, 0.18f, Biquad::Kind::BandPass, 1800.0f, 0.7f, 0.05f, 0.3f),
                            at, 0.3f);
                    mixInto(b, noiseHit(ds + 40 + bt, 0.06f, Biquad::Kind::HighPass, 6000.0f, 0.7f, 0.02f),
                            at + eighth, 0.14f);
                    break;
                case Style::Beach:
                    if (bt % 2 == 0) mixInto(b, kickDrum(ds + bt), at, 0.3f);
                    for (int h = 0; h < 4; ++h)
                        mixInto(b,
                                noiseHit(ds + 50 + bt * 4 + h, 0.05f, Biquad::Kind::HighPass, 4500.0f, 0.7f,
                                         0.012f),
                                at + float(h) * beat / 4, h % 2 ? 0.06f : 0.1f);
                    break;
            }
        }
        if (p.style == Style::Beach) {
            // The clave's three-two.
            for (float c : {0.0f, 1.5f, 3.0f})
                mixInto(b, noiseHit(ds + 70, 0.04f, Biquad::Kind::BandPass, 2500.0f, 10.0f, 0.015f),
                        t0 + c * beat, 0.3f);
        }
    }
    const std::size_t loop = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = loop; i < b.size(); ++i) b[i % loop] += b[i];
    b.resize(loop);
    return b;
}

// The crowd's answer to a kick: many voices on one vowel at once (an "ooh", an "oh!", a roar),
// hands for the bigger ones.
Buffer crowdAnswer(float seconds, int voices, const std::vector<Formant>& vowel, float rise, int clappers,
                   int whistles, std::uint32_t seed) {
    Rng rng(seed);
    Buffer b = silence(seconds + 0.1f);
    for (int v = 0; v < voices; ++v) {
        const bool high = rng.uniform() < 0.5f;
        const float f0 = high ? rng.range(220.0f, 320.0f) : rng.range(115.0f, 180.0f);
        const float len = seconds * rng.range(0.6f, 0.95f);
        auto cry = voice(len, f0, f0 * rise * rng.range(0.95f, 1.05f), scaled(vowel, high ? 1.15f : 1.0f),
                         0.3f, 0.05f, seed * 37u + std::uint32_t(v));
        mixInto(b, cry, rng.range(0.0f, 0.08f), 0.1f);
    }
    for (int c = 0; c < clappers; ++c) {
        const float rate = rng.range(3.5f, 5.0f), bright = rng.range(0.8f, 1.6f);
        for (float t = rng.range(0.1f, 0.3f); t < seconds - 0.2f; t += 1.0f / rate + rng.range(-0.02f, 0.02f))
            mixInto(b, clap(rng, bright), t, rng.range(0.3f, 0.8f) * std::min(1.0f, (seconds - t) / 0.5f));
    }
    for (int w = 0; w < whistles; ++w) {
        Buffer wh = silence(0.45f);
        float phase = 0.0f;
        const float base = rng.range(1900.0f, 2600.0f);
        for (std::size_t i = 0; i < wh.size(); ++i) {
            const float x = tAt(i) / 0.45f;
            phase += 2 * kPi * base * (1.0f + 0.3f * x) / kRate;
            wh[i] = std::sin(phase) * std::sin(kPi * x) * 0.2f;
        }
        mixInto(b, wh, rng.range(0.1f, std::max(0.15f, seconds - 0.6f)));
    }
    fadeEnds(b, 0.02f, 0.25f);
    return b;
}

// The knock-out's sting: a deep blow, a struck gong whose overtones ring on over the slow motion,
// and a low choir under it.
Buffer makeKnockoutSting() {
    Buffer b = silence(1.9f);
    mixInto(b, thud(48.0f, 0.3f, 0.6f, 201, 500.0f), 0.0f, 0.9f);
    const float partials[] = {196.0f, 452.0f, 731.0f, 1130.0f, 1587.0f, 2340.0f};
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = tAt(i);
        float v = 0.0f;
        for (int k = 0; k < 6; ++k)
            v += std::sin(2 * kPi * partials[k] * t * (1.0f + 0.002f * std::sin(2 * kPi * 3.0f * t))) *
                 std::exp(-t / (1.1f / (1.0f + 0.35f * k))) / (1.0f + 0.5f * k);
        b[i] += v * 0.45f * std::min(1.0f, t / 0.003f);
    }
    for (int m : {43, 50, 55})
        mixInto(b, voice(1.5f, noteHz(m), noteHz(m) * 0.97f, kAh, 0.2f, 0.2f, 210u + std::uint32_t(m)), 0.05f,
                0.25f);
    fadeEnds(b, 0.0f, 0.3f);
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
    mixInto(b, thud(58.0f + rng.range(-5.0f, 5.0f), 0.05f, 0.45f, seed, 480.0f), 0.0f, 1.0f);
    mixInto(b, thud(70.0f, 0.0f, 0.3f, seed + 1, 560.0f), 0.13f + rng.range(0.0f, 0.05f), 0.35f);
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
                    kMusic = 0.11f;
    std::vector<Made> set;
    // The pieces: the menu's, and one per family of arenas (the courtyard and the temple, the
    // rooftop and the stadium, the beach).
    const std::vector<int> pentatonic = {0, 3, 5, 7, 10}, major = {0, 2, 4, 5, 7, 9, 11},
                           minor = {0, 2, 3, 5, 7, 8, 10};
    set.push_back({"music_menu",
                   makePiece({Style::Menu, 100.0f, 4, {60, 57, 53, 55}, {0, 1, 0, 0}, major, 72, 7}),
                   kMusic});
    set.push_back({"music_temple",
                   makePiece({Style::Temple,
                              120.0f,
                              8,
                              {50, 50, 53, 48, 50, 50, 55, 57},
                              {1, 1, 0, 0, 1, 1, 0, 0},
                              pentatonic,
                              74,
                              8}),
                   kMusic});
    set.push_back({"music_city",
                   makePiece({Style::City,
                              126.0f,
                              8,
                              {57, 53, 48, 55, 57, 53, 48, 52},
                              {1, 0, 0, 0, 1, 0, 0, 0},
                              minor,
                              69,
                              9}),
                   kMusic});
    set.push_back({"music_beach",
                   makePiece({Style::Beach,
                              116.0f,
                              8,
                              {55, 60, 62, 55, 55, 60, 62, 62},
                              {0, 0, 0, 0, 0, 0, 0, 0},
                              major,
                              67,
                              10}),
                   kMusic});
    set.push_back({"crowd_clap_1", crowd(2.6f, 18, 8, 0, 21), kCrowd});
    set.push_back({"crowd_clap_2", crowd(2.8f, 22, 10, 1, 22), kCrowd});
    set.push_back({"crowd_clap_ko", crowd(4.0f, 40, 20, 3, 23), kCrowd * 1.2f});
    // The crowd's answers to a landed kick: an "ooh", an "oh!" with hands, a roar.
    set.push_back({"crowd_answer_1", crowdAnswer(0.9f, 14, kOh, 0.85f, 0, 0, 24), kCrowd * 0.8f});
    set.push_back({"crowd_answer_2", crowdAnswer(1.2f, 18, kOh, 1.15f, 10, 0, 25), kCrowd});
    set.push_back({"crowd_answer_3", crowdAnswer(1.7f, 26, kAh, 1.3f, 22, 2, 26), kCrowd * 1.15f});
    set.push_back({"knockout_sting", makeKnockoutSting(), kJingle * 1.3f, 1.2f});
    set.push_back({"jingle_power", makeJinglePower(), kJingle});
    set.push_back({"jingle_upgrade", makeJingleUpgrade(), kJingle});
    set.push_back({"jingle_level_complete", makeJingleComplete(), kJingle});
    set.push_back({"jingle_level_fail", makeJingleFail(), kJingle});
    set.push_back({"button_click", makeClick(), 0.14f});

    // Normal kicks swish; the boosted kind is longer, lower and crackles. Each peaks about 0.12 s
    // in: the game starts it with the swing, 0.14 s before the contact.
    const float kickLen[4] = {0.28f, 0.32f, 0.30f, 0.26f}, kickLow[4] = {500, 450, 520, 480},
                kickHigh[4] = {2600, 2300, 2800, 2500};
    for (int k = 0; k < 4; ++k)
        set.push_back(
            {"kick_" + std::to_string(k + 1),
             whoosh(kickLen[k], kickLow[k], kickHigh[k], 0.0f, 31u + (k < 2 ? k : k + 4), 0.12f / kickLen[k]),
             kKick});
    for (int k = 0; k < 3; ++k) {
        const float len = 0.42f + 0.04f * k;
        set.push_back({"kick_power_" + std::to_string(k + 1),
                       whoosh(len, 300.0f, 1600.0f, 3.0f, 33 + k, 0.13f / len), kKick, 1.5f});
    }

    // Hits by height: the head rings highest, the shins lowest, in the thud and in the knock above it.
    struct Height {
        const char* name;
        float hz[4], knock[4], slap, seconds;
    } heights[] = {{"high", {210, 230, 195, 220}, {1900, 2100, 1750, 2000}, 1.0f, 0.32f},
                   {"mid", {132, 146, 138, 126}, {1150, 1250, 1080, 1200}, 0.5f, 0.36f},
                   {"low", {86, 95, 90, 82}, {640, 700, 610, 670}, 0.15f, 0.4f}};
    std::uint32_t hitSeed = 41;
    for (const Height& h : heights)
        for (int k = 0; k < 4; ++k)
            set.push_back({std::string("hit_") + h.name + "_" + std::to_string(k + 1),
                           thud(h.hz[k], h.slap, h.seconds, hitSeed++, h.knock[k]), kHit, 3.0f});

    // Hurt voices: a short grunt per build, deeper for heavier builds, higher for women; three takes
    // on three vowels.
    struct Build {
        const char* name;
        float male, female;
    } builds[] = {{"slim", 150.0f, 290.0f}, {"normal", 122.0f, 245.0f}, {"heavy", 92.0f, 205.0f}};
    const std::vector<Formant>* vowels[3] = {&kUh, &kAh, &kOh};
    std::uint32_t seed = 60;
    for (const char* gender : {"male", "female"}) {
        const bool female = gender[0] == 'f';
        for (const Build& bd : builds) {
            const float f0 = female ? bd.female : bd.male;
            const float formantScale = female ? 1.17f : (bd.name[0] == 'h' ? 0.92f : 1.0f);
            for (int k = 0; k < 3; ++k) {
                const float len = 0.24f + 0.03f * k;
                const float lift = k == 2 ? 1.04f : 1.0f;
                set.push_back({std::string("voice_") + gender + "_" + bd.name + "_" + std::to_string(k + 1),
                               voice(len, f0 * 1.18f * lift, f0 * 0.86f * lift,
                                     scaled(*vowels[k], formantScale), 0.3f, 0.012f, seed++),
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

    std::printf("%-24s %7s %6s %6s %8s %8s %8s %7s\n", "clip", "seconds", "peak", "level", "centroid",
                "pitch", "audible", "hp400");
    bool ok = true;
    for (const Made& m : set) {
        const kd::AudioClip clip = toClip(m);
        const auto x = kd::audio::measure(clip);
        const float pitch = kd::audio::pitchHz(clip, 60.0f, 500.0f);
        // What a phone's small speaker leaves of it: the level through a 400 Hz high-pass.
        kd::AudioClip phone = clip;
        phone.samples = kd::audio::highPassed(clip.samples, 1, clip.sampleRate, 400.0f);
        const float lost =
            20.0f * std::log10(std::max(kd::audio::measure(phone).activeRms, 1e-6f) / x.activeRms);
        std::printf("%-24s %7.3f %6.3f %6.3f %8.0f %8.1f %8.3f %7.1f\n", m.name.c_str(), x.seconds, x.peak,
                    x.activeRms, x.centroidHz, pitch, x.audibleSeconds, lost);
        if (!kd::writeWav(out / (m.name + ".wav"), clip)) {
            std::fprintf(stderr, "cannot write %s\n", m.name.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
