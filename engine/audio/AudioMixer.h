#pragma once
// The audio subsystem. At the end of every frame it gathers the live sources of the scene (active
// objects, enabled sources) with their gains, and hands them to the implementation: the null mixer
// for headless runs, or the device mixer of the app. Sources carry their own playing state, so game
// code reads it the same way under either.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/StereoGain.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace kd {

class AudioListener;
class AudioSource;
class Engine;

class AudioMixer : public Subsystem {
public:
    struct Voice {
        AudioSource* source = nullptr;
        StereoGain gain;
        bool restarted = false;  // play() was called since the last frame
    };

    explicit AudioMixer(Engine& engine) : engine_(&engine) {}

    // Only the first mixer added to an engine runs; a later one logs one error line and stays idle.

    void tweens(float dt) final;

    // The voices of the last frame, for inspection (tests, a debug overlay).
    const std::vector<Voice>& voices() const { return voices_; }

    // Every source of a bus is heard at this share of its own gain (0..1, clamped; 1 at first).
    void setBusVolume(AudioBus bus, float volume);
    float busVolume(AudioBus bus) const { return busVolume_[static_cast<int>(bus)]; }

    // Pulls a bus down to `gain` (0..1) within a few milliseconds, holds it there for `holdSeconds`
    // and lets it back up over `releaseSeconds`, in real time: the music making room for a hit. A
    // duck during another keeps the deeper gain and the later end.
    void duck(AudioBus bus, float gain, float holdSeconds, float releaseSeconds);
    // The share of the bus's volume a duck leaves it this frame (1 when none runs).
    float duckGain(AudioBus bus) const { return ducks_[static_cast<int>(bus)].gain; }

protected:
    Engine& engine() const { return *engine_; }
    // Every live source, every frame, in scene order; `realDt` is the frame's unscaled duration,
    // since a device plays at its own speed whatever the game's time scale.
    virtual void mix(std::vector<Voice>& voices, float realDt) = 0;

private:
    // Reused between frames.
    std::vector<AudioListener*> listeners_;
    std::vector<AudioSource*> sources_;
    struct Seen {
        Ref<AudioSource> source;
        std::uint64_t playCount = 0;
        std::uint64_t frame = 0;
    };
    struct Duck {
        float gain = 1.0f;   // now
        float depth = 1.0f;  // where it is pulled to while it holds
        float hold = 0.0f;   // seconds left at depth
        float release = 0.3f;
    };
    // Where a carried-over loop's piece was when it was last heard, and on which frame.
    struct Resume {
        AudioClipPtr clip;
        float time = 0.0f;
        std::uint64_t frame = 0;
    };
    void moveDucks(float realDt);
    // A carried-over loop starting its piece: on where the piece was (fading in if it had stopped).
    void resume(AudioSource& source);
    void remember(const AudioSource& source);

    Engine* engine_;
    std::vector<Voice> voices_;
    Duck ducks_[2];
    std::vector<Resume> resume_;
    std::unordered_map<const AudioSource*, Seen> seen_;
    std::uint64_t frame_ = 0;
    bool warned_ = false;
    float busVolume_[2] = {1.0f, 1.0f};
};

}  // namespace kd
