/*
 * Builds keyframe tracks and samples them. The key helpers keep every track sorted by time, which
 * the binary searches in insertKey and segment rely on. The samplers ask segment for the two keys
 * around a time and blend them by its eased fraction, and rootAt adds up whole passes of a looping
 * clip on top of such a sample.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace kd {

// Times outside 0 to 1 are clamped first, so the curves never overshoot. Halfway through a
// segment, In has covered 0.125 of the way, Smooth 0.5 and Out 0.875.
float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Smooth:
            return t * t * (3.0f - 2.0f * t);
        case Ease::Linear:
            return t;
        case Ease::In:
            return t * t * t;
        case Ease::Out: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::Step:
            return t >= 1.0f ? 1.0f : 0.0f;
    }
    return t;
}

namespace {

template <class Key>
void insertKey(std::vector<Key>& keys, Key k) {
    // Finds the first key that is not earlier than k. Only an exactly equal time replaces a key;
    // times that differ by rounding stay as two keys.
    auto it =
        std::lower_bound(keys.begin(), keys.end(), k.time, [](const Key& a, float t) { return a.time < t; });
    if (it != keys.end() && it->time == k.time)
        *it = k;
    else
        keys.insert(it, k);
}

// The segment [i-1, i] holding t and the eased fraction within it; i == 0 or i == size means clamped.
template <class Key>
bool segment(const std::vector<Key>& keys, float t, std::size_t& i, float& f) {
    // The list must not be empty, which both samplers check before calling. On a false return, i
    // is the key to use unblended and f is left untouched.
    if (keys.size() == 1 || t <= keys.front().time) {
        i = 0;
        return false;
    }
    if (t >= keys.back().time) {
        i = keys.size() - 1;
        return false;
    }
    // t now lies strictly between the first and last key, so i is at least 1 and both neighbours
    // exist. With keys at 0, 1 and 3 and t = 1.5, i is 2 and the fraction before easing is 0.25.
    // The ease comes from the later key.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    i = static_cast<std::size_t>(it - keys.begin());
    const float span = keys[i].time - keys[i - 1].time;
    f = span > 0.0f ? applyEase(keys[i].ease, (t - keys[i - 1].time) / span) : 1.0f;
    return true;
}

}  // namespace

glm::quat sampleRotation(const std::vector<RotationKey>& keys, float t) {
    if (keys.empty()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    std::size_t i = 0;
    float f = 0.0f;
    if (!segment(keys, t, i, f)) return keys[i].value;
    glm::quat a = keys[i - 1].value;
    glm::quat b = keys[i].value;
    if (glm::dot(a, b) < 0.0f) b = -b;  // the short way round
    return glm::normalize(glm::slerp(a, b, f));
}

glm::vec3 sampleVector(const std::vector<VectorKey>& keys, float t) {
    if (keys.empty()) return glm::vec3(0.0f);
    std::size_t i = 0;
    float f = 0.0f;
    if (!segment(keys, t, i, f)) return keys[i].value;
    return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
}

// Adds an empty track when the bone has none. The reference points into the vector, so adding
// another bone's track can invalidate it.
BoneTrack& AnimationClip::track(std::string_view bone) {
    for (auto& t : tracks)
        if (t.bone == bone) return t;
    tracks.push_back(BoneTrack{std::string(bone), {}, {}});
    return tracks.back();
}

const BoneTrack* AnimationClip::findTrack(std::string_view bone) const {
    for (const auto& t : tracks)
        if (t.bone == bone) return &t;
    return nullptr;
}

void AnimationClip::rotationKey(std::string_view bone, float time, const glm::vec3& eulerDegrees, Ease ease) {
    insertKey(track(bone).rotation, RotationKey{time, math::fromEuler(eulerDegrees), ease});
}

void AnimationClip::rotationKey(std::string_view bone, float time, const glm::quat& rotation, Ease ease) {
    // Normalised on the way in because a sample clamped to the first or last key returns the
    // stored value as it is.
    insertKey(track(bone).rotation, RotationKey{time, glm::normalize(rotation), ease});
}

void AnimationClip::positionKey(std::string_view bone, float time, const glm::vec3& offset, Ease ease) {
    insertKey(track(bone).position, VectorKey{time, offset, ease});
}

void AnimationClip::rootKey(float time, const glm::vec3& displacement, Ease ease) {
    insertKey(rootMotion, VectorKey{time, displacement, ease});
}

void AnimationClip::addEvent(float time, std::string operation) {
    // Events at the same time are all kept, in the order they were added, unlike keys, which
    // replace each other.
    auto it = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(it, AnimationEvent{time, std::move(operation)});
}

glm::vec3 AnimationClip::rootAt(double t) const {
    if (rootMotion.empty() || length <= 0.0f) return glm::vec3(0.0f);
    if (t <= 0.0) return sampleVector(rootMotion, 0.0f) - sampleVector(rootMotion, 0.0f);
    // Everything is measured from the sample at time 0, so a track whose first key is not zero
    // still starts without a jump.
    const glm::vec3 start = sampleVector(rootMotion, 0.0f);
    if (!loop) return sampleVector(rootMotion, static_cast<float>(std::min<double>(t, length))) - start;
    // Every finished pass adds the whole clip's displacement.
    const double passes = std::floor(t / length);
    // With a length of 2 and 3 units forward per pass, t = 5 gives two passes and within = 1: 6
    // units plus the displacement at 1 second.
    const float within = static_cast<float>(t - passes * length);
    const glm::vec3 perPass = sampleVector(rootMotion, length) - start;
    return perPass * static_cast<float>(passes) + (sampleVector(rootMotion, within) - start);
}

}  // namespace kd
