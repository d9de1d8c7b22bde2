/*
 * Keeps playback as plain state (position, fade level, counters), so a sound can run without a
 * device. play() resets that state, advance() moves it on by real seconds, and stop() or
 * finished() clears it. The two fades exclude each other: starting one zeroes the other's rate,
 * and a rate of 0 means that fade is idle.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace kd {

// Without a clip nothing plays, yet the count still rises.
void AudioSource::play() {
    playing_ = static_cast<bool>(clip);
    position_ = 0.0f;
    fadeGain_ = 1.0f;
    fadeRate_ = 0.0f;
    fadeInRate_ = 0.0f;
    ++playCount_;
}

void AudioSource::stop() {
    if (playing_) ++stopCount_;
    playing_ = false;
    position_ = 0.0f;
    fadeGain_ = 1.0f;
    fadeRate_ = 0.0f;
    fadeInRate_ = 0.0f;
}

void AudioSource::fadeOut(float seconds) {
    if (!playing_) return;
    if (seconds <= 0.0f) {
        stop();
        return;
    }
    // A fade already under way keeps the quicker of the two.
    fadeInRate_ = 0.0f;
    // Measured from the present gain: at 0.5 with 2 seconds to go, the rate is 0.25 per second.
    fadeRate_ = std::max(fadeRate_, fadeGain_ / seconds);
}

void AudioSource::fadeIn(float seconds) {
    if (!playing_ || seconds <= 0.0f) return;
    fadeRate_ = 0.0f;
    fadeGain_ = 0.0f;
    fadeInRate_ = 1.0f / seconds;
}

void AudioSource::seek(float seconds) {
    const float len = clip ? clip->length() : 0.0f;
    position_ = len > 0.0f ? std::clamp(seconds, 0.0f, len) : 0.0f;
    // On a loop the end is the beginning.
    if (loop && len > 0.0f && position_ >= len) position_ = 0.0f;
}

void AudioSource::advance(float seconds) {
    if (!playing_) return;
    if (fadeInRate_ > 0.0f) {
        fadeGain_ = std::min(1.0f, fadeGain_ + fadeInRate_ * seconds);
        if (fadeGain_ >= 1.0f) fadeInRate_ = 0.0f;
    }
    if (fadeRate_ > 0.0f) {
        fadeGain_ -= fadeRate_ * seconds;
        if (fadeGain_ <= 0.0f) {
            stop();
            return;
        }
    }
    const float len = clip ? clip->length() : 0.0f;
    position_ += seconds * std::max(pitch, 0.01f);
    if (position_ < len) return;
    if (loop && len > 0.0f) {
        // Keeps the overshoot so the loop stays in time: a 2 s clip at 1.9 moved on by 0.3
        // continues at 0.2.
        position_ = std::fmod(position_, len);
    } else {
        finished();
    }
}

void AudioSource::finished() {
    playing_ = false;
    position_ = 0.0f;
    fadeGain_ = 1.0f;
    fadeRate_ = 0.0f;
    fadeInRate_ = 0.0f;
}

void AudioSource::onCreated() {
    if (playOnCreated) play();
}

// A source on a hidden object falls silent, as a channel with no owner should.
void AudioSource::onDisabled() {
    stop();
}

}  // namespace kd
