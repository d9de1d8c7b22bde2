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
}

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
    chunks_.clear();  // every channel is halted: no chunk is in use
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::sceneUnloading() {
    // The old scene's sources are about to go; their sounds end with them.
    if (open_) Mix_HaltChannel(-1);
}

void SdlMixer::setPaused(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

int SdlMixer::channelFor(AudioSource& source) {
    if (auto it = channelOf_.find(&source); it != channelOf_.end() && channels_[it->second].source == &source)
        return it->second;
    auto freeSlot =
        std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.source; });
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

Mix_Chunk* SdlMixer::chunkFor(const AudioClipPtr& clip) {
    if (!clip) return nullptr;
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.second.get();
    AudioClip data = *clip;
    if (data.samples.empty()) {
        // A clip that is only a length sounds as silence of that length.
        data.sampleRate = 22050;
        data.samples.assign(static_cast<std::size_t>(std::max(0.0f, clip->lengthSeconds) * data.sampleRate),
                            0);
    }
    const auto bytes = encodeWav(data);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) log::error("Sound clip " + clip->name + " not playable: " + Mix_GetError());
    chunks_.emplace(clip.get(), std::pair{clip, ChunkPtr(chunk)});
    return chunk;
}

void SdlMixer::mix(std::vector<Voice>& voices, float realDt) {
    // The state moves on as it does headless; the device follows it.
    for (Voice& v : voices) v.source->advance(realDt);
    // Came up just now: what is playing already is started as if it had just begun.
    const bool cameUp = !open_ && adoptDevice(false);
    if (!open_) return;

    std::vector<bool> live(channels_.size(), false);
    for (Voice& v : voices) {
        AudioSource& s = *v.source;
        const int ch = channelFor(s);
        if (live.size() < channels_.size()) live.resize(channels_.size(), false);
        live[static_cast<std::size_t>(ch)] = true;
        Channel& c = channels_[static_cast<std::size_t>(ch)];
        if ((v.restarted || cameUp) && s.isPlaying()) {
            if (Mix_Chunk* chunk = chunkFor(s.clip)) Mix_PlayChannel(ch, chunk, s.loop ? -1 : 0);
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
