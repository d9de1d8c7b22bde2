#include "app/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace kd::app {

namespace {
constexpr int kFirstChannels = 16;
constexpr float kPitchStep = 0.01f;  // a percent: finer steps would only be more chunks to hold
// Chunks held at most before those no channel plays are let go (a device chunk is the clip at the
// device's rate in stereo: several times the clip's own size).
constexpr std::size_t kHeldChunks = 192;

// The clip's samples played `pitch` times faster (linear interpolation: the spread is a few
// percent, where that is inaudible).
std::vector<std::int16_t> pitched(const AudioClip& clip, float pitch) {
    if (std::fabs(pitch - 1.0f) < kPitchStep * 0.5f || clip.samples.size() < 2) return clip.samples;
    const std::size_t n = clip.samples.size();
    const std::size_t out = std::max<std::size_t>(1, static_cast<std::size_t>(double(n) / pitch));
    std::vector<std::int16_t> r(out);
    for (std::size_t i = 0; i < out; ++i) {
        const double at = double(i) * pitch;
        const std::size_t k = std::min(n - 2, static_cast<std::size_t>(at));
        const double f = std::min(1.0, at - double(k));
        r[i] = static_cast<std::int16_t>(std::lround(clip.samples[k] * (1.0 - f) + clip.samples[k + 1] * f));
    }
    return r;
}
}  // namespace

// A look-ahead peak limiter on the final mix: the gain falls before a peak arrives (the signal is
// delayed by the look-ahead) and comes back over the release, so a pile of hits over the music
// never passes the ceiling and the mix can sit louder without clipping.
struct SdlMixer::Limiter {
    static constexpr float kCeiling = 0.84f;  // -1.5 dB of full scale
    static constexpr int kAhead = 64;         // frames, about 1.5 ms
    int channels = 2;
    float releasePerFrame = 0.0f;
    float gain = 1.0f;
    std::vector<float> delay;   // kAhead frames of samples
    std::vector<float> needed;  // the gain each of those frames needs
    int at = 0;

    Limiter(int channelCount, int rate)
        : channels(std::max(1, channelCount)),
          releasePerFrame(1.0f / (0.15f * float(std::max(rate, 1)))),
          delay(static_cast<std::size_t>(kAhead * std::max(1, channelCount)), 0.0f),
          needed(kAhead, 1.0f) {}

    void process(std::int16_t* s, int frames) {
        for (int f = 0; f < frames; ++f) {
            std::int16_t* frame = s + std::ptrdiff_t(f) * channels;
            float peak = 0.0f;
            for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c] / 32768.0f));
            needed[static_cast<std::size_t>(at)] = peak > kCeiling ? kCeiling / peak : 1.0f;
            float lowest = 1.0f;
            for (float n : needed) lowest = std::min(lowest, n);
            gain = lowest < gain ? lowest : std::min(lowest, gain + releasePerFrame);
            for (int c = 0; c < channels; ++c) {
                float& slot = delay[static_cast<std::size_t>(at * channels + c)];
                const float out = slot * gain;
                slot = frame[c] / 32768.0f;
                frame[c] = static_cast<std::int16_t>(std::lround(std::clamp(out, -1.0f, 1.0f) * 32767.0f));
            }
            at = (at + 1) % kAhead;
        }
    }

    static void effect(int, void* stream, int len, void* self) {
        auto* l = static_cast<Limiter*>(self);
        l->process(static_cast<std::int16_t*>(stream), len / int(sizeof(std::int16_t)) / l->channels);
    }
};

void SdlMixer::ChunkDeleter::operator()(Mix_Chunk* c) const {
    Mix_FreeChunk(c);
}

SdlMixer::SdlMixer(Engine& engine) : AudioMixer(engine) {
    const auto openHere = [this] {
        std::promise<Opening> now;
        now.set_value(openDevice());
        opening_ = now.get_future();
    };
#ifdef __EMSCRIPTEN__
    openHere();  // the page has no threads, and opening its audio does not block
#else
    try {
        opening_ = std::async(std::launch::async, openDevice);
    } catch (const std::system_error&) {
        openHere();  // no thread to be had: the first frame's wait is better than no sound
    }
#endif
}

SdlMixer::Opening SdlMixer::openDevice() {
    // Runs on a thread of its own on the desktop: SDL's audio calls only, nothing of the engine's.
    Opening result;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        result.error = SDL_GetError();
        return result;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        result.error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return result;
    }
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&result.rate, &format, &channels);
    result.ok = true;
    return result;
}

bool SdlMixer::adoptDevice(bool wait) {
    if (!opening_.valid()) return false;
    if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    const Opening result = opening_.get();
    if (!result.ok) {
        log::error("No audio: " + result.error);
        return false;
    }
    deviceRate_ = result.rate;
    int deviceChannels = 2;
    Uint16 format = 0;
    Mix_QuerySpec(&deviceRate_, &format, &deviceChannels);
    if (format == AUDIO_S16SYS) {
        limiter_ = std::make_unique<Limiter>(deviceChannels, deviceRate_);
        Mix_RegisterEffect(MIX_CHANNEL_POST, &Limiter::effect, nullptr, limiter_.get());
    }
    Mix_AllocateChannels(kFirstChannels);
    channels_.resize(kFirstChannels);
    open_ = true;
    return true;
}

bool SdlMixer::waitForDevice() {
    adoptDevice(true);
    return open_;
}

SdlMixer::~SdlMixer() {
    // An open still under way finishes first: the device must not come up after the mixer is gone.
    if (opening_.valid()) adoptDevice(true);
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
    for (Channel& c : channels_) c.own.reset();
    chunks_.clear();  // every channel is halted: no chunk is in use
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::sceneUnloading() {
    if (!open_) return;
    // The old scene's sources are about to go. Their loops end with them, but for a carried-over
    // loop, which plays on for the new scene's source to take up; a one-shot sound plays out.
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        AudioSource* s = c.source.get();
        const int ch = static_cast<int>(i);
        const bool sounding = s && s->isPlaying() && Mix_Playing(ch);
        if (sounding && s->loop && s->carryOver) {
            channelOf_.erase(s);
            c.source = nullptr;
            c.carried = s->clip;
            c.carriedFrames = 0;
        } else if (sounding && !s->loop) {
            channelOf_.erase(s);
            c.source = nullptr;
            c.playingOut = true;
        } else if (!c.playingOut) {
            Mix_HaltChannel(ch);
        }
    }
}

void SdlMixer::setPaused(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

int SdlMixer::carriedChannelFor(const AudioSource& source) const {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].carried && channels_[i].carried == source.clip) return static_cast<int>(i);
    return -1;
}

int SdlMixer::channelFor(AudioSource& source) {
    if (auto it = channelOf_.find(&source); it != channelOf_.end() && channels_[it->second].source == &source)
        return it->second;
    auto freeSlot = std::find_if(channels_.begin(), channels_.end(),
                                 [](const Channel& c) { return !c.source && !c.playingOut && !c.carried; });
    if (freeSlot == channels_.end()) {
        const std::size_t grown = channels_.size() * 2;
        Mix_AllocateChannels(static_cast<int>(grown));
        channels_.resize(grown);
        freeSlot = channels_.begin() + static_cast<long>(grown / 2);
    }
    const int index = static_cast<int>(freeSlot - channels_.begin());
    freeSlot->source = &source;
    freeSlot->stopCount = source.stopCount();
    channelOf_[&source] = index;
    return index;
}

Mix_Chunk* SdlMixer::chunkFor(const AudioClipPtr& clip, float pitch) {
    if (!clip) return nullptr;
    const int step = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) / kPitchStep));
    const ChunkKey key{clip.get(), step};
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.second.get();
    if (chunks_.size() >= kHeldChunks) {
        std::vector<const Mix_Chunk*> inUse;
        for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch)
            if (Mix_Playing(ch)) inUse.push_back(Mix_GetChunk(ch));
        std::erase_if(chunks_, [&](const auto& e) {
            return std::find(inUse.begin(), inUse.end(), e.second.second.get()) == inUse.end();
        });
    }
    ChunkPtr chunk = chunkFrom(clip, float(step) * kPitchStep, 0.0f, false);
    Mix_Chunk* raw = chunk.get();
    chunks_.emplace(key, std::pair{clip, std::move(chunk)});
    return raw;
}

SdlMixer::ChunkPtr SdlMixer::chunkFrom(const AudioClipPtr& clip, float pitch, float seconds, bool loop) {
    AudioClip data = *clip;
    if (data.samples.empty()) {
        // A clip that is only a length sounds as silence of that length.
        data.sampleRate = 22050;
        data.samples.assign(static_cast<std::size_t>(std::max(0.0f, clip->lengthSeconds) * data.sampleRate),
                            0);
    } else {
        data.samples = pitched(data, pitch);
    }
    // `seconds` is a time of the clip as recorded; at this pitch it lies 1/pitch as far in.
    const auto skip = std::min(data.samples.size(), static_cast<std::size_t>(std::max(0.0f, seconds) / pitch *
                                                                             float(data.sampleRate)));
    if (skip > 0) {
        if (loop)
            std::rotate(data.samples.begin(), data.samples.begin() + static_cast<long>(skip),
                        data.samples.end());
        else
            data.samples.erase(data.samples.begin(), data.samples.begin() + static_cast<long>(skip));
    }
    if (data.samples.empty()) return nullptr;
    const auto bytes = encodeWav(data);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) log::error("Sound clip " + clip->name + " not playable: " + Mix_GetError());
    return ChunkPtr(chunk);
}

void SdlMixer::startOn(int ch, Channel& c, AudioSource& s, float from) {
    if (!s.clip) return;
    const float pitch = std::clamp(s.pitch, 0.25f, 4.0f);
    if (from > 0.0f) {
        // Part of the way in: a loop carried over from the last scene.
        ChunkPtr own = chunkFrom(s.clip, pitch, from, s.loop);
        if (own) Mix_PlayChannel(ch, own.get(), s.loop ? -1 : 0);
        c.own = std::move(own);  // the one it replaces was stopped by the play above
        return;
    }
    if (Mix_Chunk* chunk = chunkFor(s.clip, pitch)) Mix_PlayChannel(ch, chunk, s.loop ? -1 : 0);
    c.own.reset();
}

void SdlMixer::mix(std::vector<Voice>& voices, float realDt) {
    // Where each restarted sound begins (a carried-over loop part of the way in), before the
    // state moves on as it does headless; the device follows it.
    startAt_.assign(voices.size(), 0.0f);
    for (std::size_t i = 0; i < voices.size(); ++i)
        if (voices[i].restarted) startAt_[i] = voices[i].source->time();
    for (Voice& v : voices) v.source->advance(realDt);
    // Came up just now: what is playing already is started as if it had just begun.
    const bool cameUp = !open_ && adoptDevice(false);
    if (!open_) return;

    std::vector<bool> live(channels_.size(), false);
    for (std::size_t vi = 0; vi < voices.size(); ++vi) {
        Voice& v = voices[vi];
        AudioSource& s = *v.source;
        // A loop the last scene left playing, picked up where it was: its channel goes on as it is.
        const int carried =
            v.restarted && startAt_[vi] > 0.0f && s.carryOver && s.loop ? carriedChannelFor(s) : -1;
        if (carried >= 0) {
            Channel& c = channels_[static_cast<std::size_t>(carried)];
            c.source = &s;
            c.stopCount = s.stopCount();
            c.carried = nullptr;
            channelOf_[&s] = carried;
        }
        const int ch = channelFor(s);
        if (live.size() < channels_.size()) live.resize(channels_.size(), false);
        live[static_cast<std::size_t>(ch)] = true;
        Channel& c = channels_[static_cast<std::size_t>(ch)];
        if ((v.restarted || cameUp) && s.isPlaying() && carried < 0) {
            startOn(ch, c, s, v.restarted ? startAt_[vi] : 0.0f);
        } else if (s.stopCount() != c.stopCount && !s.isPlaying()) {
            Mix_HaltChannel(ch);
        }
        c.stopCount = s.stopCount();
        // Mute and distance act on the volume only: the channel keeps running.
        const float loudest = v.gain.loudest();
        Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(loudest, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        if (loudest > 0.0f) {
            const auto pan = [&](float g) {
                return static_cast<Uint8>(std::lround(std::clamp(g / loudest, 0.0f, 1.0f) * 255));
            };
            Mix_SetPanning(ch, pan(v.gain.left), pan(v.gain.right));
        }
    }
    // Channels whose source is gone, hidden or disabled fall silent and are freed.
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].playingOut) {
            if (!Mix_Playing(static_cast<int>(i))) channels_[i] = Channel{};
            continue;
        }
        if (channels_[i].carried) {
            // Not taken up within a few frames: the new scene plays another piece.
            if (++channels_[i].carriedFrames > 3 || !Mix_Playing(static_cast<int>(i))) {
                Mix_HaltChannel(static_cast<int>(i));
                channels_[i] = Channel{};
            }
            continue;
        }
        if (!channels_[i].source && !Mix_Playing(static_cast<int>(i))) continue;
        if (i < live.size() && live[i]) continue;
        Mix_HaltChannel(static_cast<int>(i));
        if (AudioSource* gone = channels_[i].source.get()) channelOf_.erase(gone);
        channels_[i] = Channel{};
    }
    std::erase_if(channelOf_,
                  [this](const auto& e) { return !channels_[static_cast<std::size_t>(e.second)].source; });
}

AudioMixer& addSdlMixer(Engine& engine) {
    return engine.addSubsystem<SdlMixer>(engine);
}

}  // namespace kd::app
