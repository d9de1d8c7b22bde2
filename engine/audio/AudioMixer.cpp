/*
 * Runs once per frame to turn the live sources into voices with final gains, then hands them to
 * mix(). Per-source records kept between frames let it notice that play() was called, even if the
 * source was already playing.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace kd {

// The bus is used as an index, so a new AudioBus value needs a matching entry in busVolume_. The
// next tweens() applies the change.
void AudioMixer::setBusVolume(AudioBus bus, float volume) {
    busVolume_[static_cast<int>(bus)] = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::tweens(float) {
    // Two mixers would each move every source on: sounds would end at twice their speed.
    if (engine_->subsystem<AudioMixer>() != this) {
        if (!warned_) log::error("A second audio mixer was added; only the first one runs.");
        warned_ = true;
        return;
    }
    ++frame_;
    voices_.clear();
    ListenerPose pose;
    bool haveListener = false;
    engine_->collect(listeners_);
    if (!listeners_.empty()) {
        pose.position = listeners_.front()->object().transform().position();
        pose.right = listeners_.front()->object().transform().right();
        haveListener = true;
    }
    engine_->collect(sources_);
    for (AudioSource* s : sources_) voices_.push_back(Voice{s, {}, false});
    for (Voice& v : voices_) {
        v.gain =
            stereoGain(*v.source, v.source->object().transform().position(), haveListener ? &pose : nullptr);
        const float bus = busVolume(v.source->bus);
        v.gain.left *= bus;
        v.gain.right *= bus;
        auto [it, fresh] = seen_.try_emplace(v.source);
        Seen& seen = it->second;
        // An entry whose source is gone belongs to an earlier object at the same address.
        if (fresh || !seen.source) seen = Seen{Ref<AudioSource>(v.source), 0, 0};
        // A new record starts at count 0, so a source played once before its first frame here has
        // 1 against 0 and counts as restarted.
        v.restarted = v.source->playCount() != seen.playCount;
        seen.playCount = v.source->playCount();
        seen.frame = frame_;
    }
    // Records not stamped with this frame's number belong to sources no longer collected; without
    // this the map would keep growing.
    std::erase_if(seen_, [this](const auto& entry) { return entry.second.frame != frame_; });
    mix(voices_, engine_->clock().unscaledDeltaTime());
}

}  // namespace kd
