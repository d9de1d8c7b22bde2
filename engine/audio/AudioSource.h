#pragma once
// Plays one clip at a time on its own mixer channel. The playing state lives here so that game
// code can ask "is it playing" without a device; the mixer (a subsystem) advances it and, with a
// real device, makes it heard.
//
// Mute only silences: the channel keeps running, so unmuting is heard at once, mid-sound.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace kd {

// The mixer's groups of sources, each with its own volume (the player's music and effects settings).
enum class AudioBus { Effects, Music };

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipPtr c) : clip(std::move(c)) {}

    AudioClipPtr clip;
    float volume = 1.0f;  // 0..1
    // Playback speed: 1 as recorded; 1.05 plays 5 % higher and so 5 % shorter.
    float pitch = 1.0f;
    AudioBus bus = AudioBus::Effects;
    bool loop = false;
    bool mute = false;
    float worldShare = 0.0f;  // 0 plain stereo, 1 placed in the world around the listener
    float reach = 40.0f;      // beyond this a fully placed source is silent
    bool playOnCreated = false;
    // A loop whose piece goes on where it was: a source marked so that starts a clip a marked source
    // played before (in this scene or the last) picks it up there instead of at its beginning,
    // straight on across a scene change, fading in after a stop.
    bool carryOver = false;

    // Starts the clip from its beginning, cutting whatever this source was playing.
    void play();
    void stop();
    // Fades to silence over `seconds` of real time, then stops; the next play() is heard in full.
    void fadeOut(float seconds);
    // Rises from silence to full over `seconds` of real time (after play()).
    void fadeIn(float seconds);
    bool isPlaying() const { return playing_; }
    bool fading() const { return fadeRate_ > 0.0f; }
    float time() const { return position_; }  // seconds into the clip
    // Moves the play position to `seconds` into the clip (within its length).
    void seek(float seconds);
    // The share of the volume left by a fade (1 when none runs).
    float fadeGain() const { return fadeGain_; }

    // --- for mixers ---
    // Bumped by every play(), so a mixer sees a restart even within one frame.
    std::uint64_t playCount() const { return playCount_; }
    // Bumped by every stop() (not by a sound reaching its end), so a device cuts the channel only
    // when asked and otherwise lets a sound's last samples play out.
    std::uint64_t stopCount() const { return stopCount_; }
    // Moves on by `seconds` of real time (the clip by that times its pitch); a clip that is not
    // looping stops at its end, and a fade runs on.
    void advance(float seconds);
    // The device finished the sound (or never could play it).
    void finished();

protected:
    void onCreated() override;
    void onDisabled() override;

private:
    bool playing_ = false;
    float position_ = 0.0f;
    float fadeGain_ = 1.0f;
    float fadeRate_ = 0.0f;    // share of the volume lost per second; 0 while no fade runs
    float fadeInRate_ = 0.0f;  // share gained per second while it comes in
    std::uint64_t playCount_ = 0;
    std::uint64_t stopCount_ = 0;
};

}  // namespace kd
