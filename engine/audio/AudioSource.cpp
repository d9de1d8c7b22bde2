#include "engine/audio/AudioSource.h"

#include <cmath>

namespace kd {

void AudioSource::play() {
    playing_ = static_cast<bool>(clip);
    position_ = 0.0f;
    ++playCount_;
}

void AudioSource::stop() {
    if (playing_) ++stopCount_;
    playing_ = false;
    position_ = 0.0f;
}

void AudioSource::advance(float seconds) {
    if (!playing_) return;
    const float len = clip ? clip->length() : 0.0f;
    position_ += seconds;
    if (position_ < len) return;
    if (loop && len > 0.0f) {
        position_ = std::fmod(position_, len);
    } else {
        finished();
    }
}

void AudioSource::finished() {
    playing_ = false;
    position_ = 0.0f;
}

void AudioSource::awake() {
    if (playOnAwake) play();
}

// A source on a hidden object falls silent, as a channel with no owner should.
void AudioSource::onDisable() {
    stop();
}

}  // namespace kd
