#pragma once
// The audio device: SDL2_mixer with one mixer channel per audio source. Game code never sees it;
// it reads the sources' own playing state, which this mixer advances exactly as the null mixer
// does (so a headless run and the window agree), and renders what they play.
//
// The app adds it with addSdlMixer(engine) once SDL is up. The device opens in the background (a
// missing sound card can keep the audio system busy for a tenth of a second), so the first frame
// does not wait for it: until it is up the sources advance unheard, and the sounds still playing
// when it comes up are started then, from their beginning. Nothing the game does waits for it or
// reads from it. When no device opens it logs one line and goes on silently.
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"

struct Mix_Chunk;

namespace kd {
class Engine;
}

namespace kd::app {

class SdlMixer : public AudioMixer {
public:
    explicit SdlMixer(Engine& engine);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    // Whether the device is up (as of the last frame).
    bool deviceOpen() const { return open_; }
    // Waits for the background open to finish and returns whether the device is up: for tools
    // that play through the device from the start, never for the game.
    bool waitForDevice();
    int channelCount() const { return static_cast<int>(channels_.size()); }

    void sceneUnloading() override;
    // Holds every channel where it is (the window's pause: no frame steps, so no sound may run on)
    // and lets them go on again.
    void setPaused(bool paused);

protected:
    void mix(std::vector<Voice>& voices, float realDt) override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    struct Channel {
        Ref<AudioSource> source;
        std::uint64_t stopCount = 0;
        ChunkPtr own;  // a sound started part of the way in: made for this play only
        // Its source went with the last scene while a one-shot sound was still on: it plays out
        // (the click of the button that left the scene), and the slot is free once it has.
        bool playingOut = false;
        // Its source was a carried-over loop that went with the last scene: the channel plays on
        // through the load, and the new scene's source of the same clip takes it as it stands.
        AudioClipPtr carried;
        int carriedFrames = 0;
    };
    // A free channel that plays the carried-over loop of `source`'s clip, or -1.
    int carriedChannelFor(const AudioSource& source) const;
    // Keeps every mixed sample under the device's ceiling, on the audio thread.
    struct Limiter;

    struct Opening {
        bool ok = false;
        int rate = 0;
        std::string error;
    };
    static Opening openDevice();
    // Takes the background open's result once it is there; true on the frame the device came up.
    bool adoptDevice(bool wait);

    int channelFor(AudioSource& source);
    // The clip at a pitch (in steps of a percent, so a spread of pitches shares few chunks).
    Mix_Chunk* chunkFor(const AudioClipPtr& clip, float pitch);
    // The clip at a pitch from `seconds` in (a loop goes round to its start), for one play.
    ChunkPtr chunkFrom(const AudioClipPtr& clip, float pitch, float seconds, bool loop);
    void startOn(int channel, Channel& c, AudioSource& source, float fromSeconds);

    std::future<Opening> opening_;  // valid until its result is taken
    bool open_ = false;
    int deviceRate_ = 44100;
    std::vector<Channel> channels_;
    std::unordered_map<const AudioSource*, int> channelOf_;
    // Keyed by clip, holding the clip so the key stays valid while its chunk may still be playing.
    struct ChunkKey {
        const AudioClip* clip;
        int pitchStep;
        bool operator==(const ChunkKey&) const = default;
    };
    struct ChunkKeyHash {
        std::size_t operator()(const ChunkKey& k) const {
            return std::hash<const void*>()(k.clip) ^ (std::hash<int>()(k.pitchStep) << 1);
        }
    };
    std::unordered_map<ChunkKey, std::pair<AudioClipPtr, ChunkPtr>, ChunkKeyHash> chunks_;
    std::unique_ptr<Limiter> limiter_;
    std::vector<float> startAt_;  // reused between frames
};

// Adds the device mixer to the engine and returns it.
AudioMixer& addSdlMixer(Engine& engine);

}  // namespace kd::app
