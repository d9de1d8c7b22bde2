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

void AudioMixer::duck(AudioBus bus, float gain, float holdSeconds, float releaseSeconds) {
    Duck& d = ducks_[static_cast<int>(bus)];
    gain = std::clamp(gain, 0.0f, 1.0f);
    d.depth = d.hold > 0.0f ? std::min(d.depth, gain) : gain;
    d.hold = std::max(d.hold, holdSeconds);
    d.release = std::max(releaseSeconds, 0.01f);
}

void AudioMixer::moveDucks(float realDt) {
    constexpr float kAttack = 0.03f;  // quick, but no step a listener hears as a click
    for (Duck& d : ducks_) {
        if (d.hold > 0.0f) {
            d.gain = std::max(d.depth, d.gain - realDt / kAttack);
            d.hold -= realDt;
        } else if (d.gain < 1.0f) {
            d.gain = std::min(1.0f, d.gain + realDt / d.release);
        }
    }
}

void AudioMixer::remember(const AudioSource& source) {
    if (!source.carryOver || !source.loop || !source.isPlaying() || !source.clip) return;
    auto it =
        std::find_if(resume_.begin(), resume_.end(), [&](const Resume& r) { return r.clip == source.clip; });
    if (it == resume_.end()) it = resume_.insert(resume_.end(), Resume{source.clip});
    it->time = source.time();
    it->frame = frame_;
}

void AudioMixer::resume(AudioSource& source) {
    if (!source.carryOver || !source.loop || !source.clip) return;
    auto it =
        std::find_if(resume_.begin(), resume_.end(), [&](const Resume& r) { return r.clip == source.clip; });
    if (it == resume_.end()) return;
    source.seek(it->time);
    // Heard up to the last frame (a scene change): it goes straight on. Stopped a while ago (the
    // jingle faded it): it comes back in, not at full level in the middle of a bar.
    if (it->frame + 1 != frame_) source.fadeIn(1.0f);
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
    moveDucks(engine_->clock().unscaledFrameSeconds());
    for (Voice& v : voices_) {
        auto [it, fresh] = seen_.try_emplace(v.source);
        Seen& seen = it->second;
        // An entry whose source is gone belongs to an earlier object at the same address.
        if (fresh || !seen.source) seen = Seen{Ref<AudioSource>(v.source), 0, 0};
        v.restarted = v.source->playCount() != seen.playCount;
        if (v.restarted) resume(*v.source);  // before its gain: a piece coming back in starts silent
        seen.playCount = v.source->playCount();
        seen.frame = frame_;
        v.gain =
            stereoGain(*v.source, v.source->object().transform().position(), haveListener ? &pose : nullptr);
        const float bus = busVolume(v.source->bus) * duckGain(v.source->bus);
        v.gain.left *= bus;
        v.gain.right *= bus;
    }
    std::erase_if(seen_, [this](const auto& entry) { return entry.second.frame != frame_; });

    mix(voices_, engine_->clock().unscaledFrameSeconds());
    // Where each piece got to this frame.
    for (const Voice& v : voices_) remember(*v.source);
}

}  // namespace kd
