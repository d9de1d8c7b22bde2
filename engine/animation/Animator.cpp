#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace kd {

namespace {

// A long frame over a short looping clip: later passes are skipped rather than replayed at once.
constexpr double kMaxPassesPerFrame = 16.0;
// Frame steps add up with rounding error (50 steps of 0.02 s are not exactly 1 s). Events and exit
// times share this tolerance so that a clip that is left at its end has fired its last events.
constexpr double kTimeSlack = 1e-5;

}  // namespace

Animator::Animator(AnimationGraphPtr controller) {
    setController(std::move(controller));
}

Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other),
      controller_(other.controller_),
      params_(other.params_),
      compiled_(other.compiled_),
      clipMovesRoot_(other.clipMovesRoot_),
      speed_(other.speed_),
      poseEvery_(other.poseEvery_),
      cosmetic_(other.cosmetic_),
      boneNames_(other.boneNames_),
      bound_(other.bound_),
      slots_(other.slots_),  // remapped onto the copy's skeleton by remapRefs
      humanSlot_(other.humanSlot_),
      trackSlots_(other.trackSlots_) {}

void Animator::remapRefs(const RefRemap& remap) {
    for (auto& s : slots_) remap(s.object);
}

void Animator::setController(AnimationGraphPtr controller) {
    controller_ = std::move(controller);
    compile();
    bound_ = false;
    current_ = -1;
    fadeSeconds_ = 0.0f;
    ++generation_;
}

void Animator::compile() {
    params_.clear();
    compiled_.reset();
    if (!controller_) return;
    const AnimationGraph& c = *controller_;
    auto made = std::make_shared<Compiled>();
    made->byState.resize(c.states.size());
    for (std::size_t i = 0; i < c.transitions.size(); ++i) {
        const int from = c.transitions[i].from;
        if (from == AnimationGraph::kAnyState)
            made->anyState.push_back(static_cast<int>(i));
        else if (from >= 0 && from < static_cast<int>(c.states.size()))
            made->byState[from].push_back(static_cast<int>(i));
    }
    for (const auto& p : c.parameters)
        params_.push_back(p.type == ParameterType::Trigger ? 0 : p.defaultValue);
    for (const auto& t : c.transitions) {
        CompiledTransition ct;
        for (const auto& cond : t.conditions) {
            const int p = c.findParameter(cond.parameter);
            if (p < 0) log::error("Animator: a transition tests the unknown parameter " + cond.parameter);
            ct.conditions.push_back(CompiledCondition{cond.mode, p, cond.value});
        }
        made->transitions.push_back(std::move(ct));
    }
    compiled_ = std::move(made);
}

// ---------------------------------------------------------------- parameters

bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->findParameter(name) >= 0;
}

void Animator::setInteger(std::string_view name, int value) {
    if (!controller_) return;
    const int p = controller_->findParameter(name);
    if (p >= 0 && controller_->parameters[p].type == ParameterType::Integer && params_[p] != value) {
        params_[p] = value;
        paramsChanged_ = true;
    }
}

int Animator::getInteger(std::string_view name) const {
    if (!controller_) return 0;
    const int p = controller_->findParameter(name);
    return p >= 0 ? params_[p] : 0;
}

void Animator::cue(std::string_view name) {
    if (!controller_) return;
    const int p = controller_->findParameter(name);
    if (p >= 0 && controller_->parameters[p].type == ParameterType::Trigger && params_[p] != 1) {
        params_[p] = 1;
        paramsChanged_ = true;
    }
}

void Animator::clearCue(std::string_view name) {
    if (!controller_) return;
    const int p = controller_->findParameter(name);
    if (p >= 0 && controller_->parameters[p].type == ParameterType::Trigger && params_[p] != 0) {
        params_[p] = 0;
        paramsChanged_ = true;
    }
}

bool Animator::isTriggerSet(std::string_view name) const {
    if (!controller_) return false;
    const int p = controller_->findParameter(name);
    return p >= 0 && controller_->parameters[p].type == ParameterType::Trigger && params_[p] != 0;
}

// ---------------------------------------------------------------- bones

const std::string& Animator::boneName(BoneId b) const {
    static const std::array<std::string, kBoneIdCount + 1> defaults = [] {
        std::array<std::string, kBoneIdCount + 1> d;
        for (std::size_t i = 0; i < kBoneIdCount; ++i) d[i] = boneIdName(static_cast<BoneId>(i));
        return d;
    }();
    const auto i = static_cast<std::size_t>(b);
    if (i >= kBoneIdCount) return defaults[kBoneIdCount];
    return boneNames_[i].empty() ? defaults[i] : boneNames_[i];
}

void Animator::setBoneName(BoneId b, std::string name) {
    const auto i = static_cast<std::size_t>(b);
    if (i >= kBoneIdCount) return;
    boneNames_[i] = std::move(name);
    bound_ = false;
}

void Animator::rebind() {
    bound_ = false;
}

SceneObject* Animator::bone(BoneId b) const {
    const auto i = static_cast<std::size_t>(b);
    if (i >= kBoneIdCount) return nullptr;
    bindIfNeeded();
    const int s = humanSlot_[i];
    return s >= 0 ? slots_[s].object.get() : nullptr;
}

int Animator::slotOf(const std::string& name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::bindIfNeeded() const {
    if (bound_) return;
    bound_ = true;
    // A bone bound before keeps its bind pose: rebinding an animated skeleton must not take the
    // pose on screen for the rest pose.
    std::vector<Slot> previous = std::move(slots_);
    slots_.clear();
    auto addSlot = [&](const std::string& name) -> int {
        if (const int s = slotOf(name); s >= 0) return s;
        Slot slot;
        slot.name = name;
        SceneObject* o = object().findChild(name);
        slot.object = o;
        if (o) {
            slot.bind = Pose{o->transform().positionInParent(), o->transform().rotationInParent()};
            for (const auto& p : previous)
                if (p.object.get() == o) slot.bind = p.bind;
        }
        slots_.push_back(std::move(slot));
        return static_cast<int>(slots_.size()) - 1;
    };
    for (std::size_t i = 0; i < kBoneIdCount; ++i) humanSlot_[i] = addSlot(boneName(static_cast<BoneId>(i)));
    trackSlots_.clear();
    if (!controller_) return;
    for (const auto& st : controller_->states) {
        std::vector<int> map;
        if (st.clip)
            for (const auto& tr : st.clip->tracks) map.push_back(addSlot(tr.bone));
        trackSlots_.push_back(std::move(map));
    }
}

// ---------------------------------------------------------------- playback

const std::string& Animator::currentStateName() const {
    static const std::string none;
    if (!controller_ || current_ < 0 || current_ >= static_cast<int>(controller_->states.size())) return none;
    return controller_->states[current_].name;
}

float Animator::clipLength(int state) const {
    const auto& clip = controller_->states[state].clip;
    return clip ? std::max(0.0f, clip->length) : 0.0f;
}

bool Animator::play(std::string_view state, float fadeSeconds) {
    if (!controller_) return false;
    const int s = controller_->findState(state);
    if (s < 0) return false;
    bindIfNeeded();
    restartOnEnabled_ = false;
    enterState(s, fadeSeconds);
    return true;
}

void Animator::enterState(int state, float fadeSeconds) {
    paramsChanged_ = true;  // another state: other transitions start from it
    fadeFrom_.clear();
    if (fadeSeconds > 0.0f && current_ >= 0) {
        for (const auto& s : slots_) {
            SceneObject* o = s.object.get();
            fadeFrom_.push_back(o ? Pose{o->transform().positionInParent(), o->transform().rotationInParent()}
                                  : s.bind);
        }
    }
    fadeSeconds_ = fadeFrom_.empty() ? 0.0f : fadeSeconds;
    fadeElapsed_ = 0.0f;
    current_ = state;
    stateTime_ = 0.0;
    freshState_ = true;
    ++generation_;
}

void Animator::onDisabled() {
    // Only a disabled component hands its bones over (to the ragdoll); a hidden object resumes.
    if (!enabled()) restartOnEnabled_ = true;
}

void Animator::onEnabled() {
    if (restartOnEnabled_) {
        restartOnEnabled_ = false;
        current_ = -1;
        fadeSeconds_ = 0.0f;
        ++generation_;
    }
}

bool Animator::conditionsHold(std::size_t transition) const {
    for (const auto& c : compiled_->transitions[transition].conditions) {
        if (c.parameter < 0) return false;
        const int v = params_[c.parameter];
        switch (c.mode) {
            case ConditionMode::Equals:
                if (v != c.value) return false;
                break;
            case ConditionMode::NotEquals:
                if (v == c.value) return false;
                break;
            case ConditionMode::TriggerSet:
                if (v == 0) return false;
                break;
            case ConditionMode::TriggerNotSet:
                if (v != 0) return false;
                break;
        }
    }
    return true;
}

bool Animator::takeTransition() {
    // With the parameters and the state as they were when nothing held, only a transition waiting
    // for its exit time can hold now, and none before the earliest exit time still ahead.
    const bool all = paramsChanged_;
    if (!all && stateTime_ + kTimeSlack < nextExitAt_) return false;
    const AnimationGraph& c = *controller_;
    const int stateCount = static_cast<int>(c.states.size());
    const float len = clipLength(current_);
    double nextExit = std::numeric_limits<double>::infinity();
    // Any-state transitions outrank the current state's own.
    for (const std::vector<int>* list : {&compiled_->anyState, &compiled_->byState[current_]}) {
        for (const int i : *list) {
            const auto& t = c.transitions[i];
            if (!all && !t.waitsForEnd) continue;
            const bool any = t.from == AnimationGraph::kAnyState;
            if (t.to < 0 || t.to >= stateCount) continue;
            if (any && t.to == current_ && !t.canTransitionToSelf) continue;
            if (t.waitsForEnd && len > 0.0f) {
                const double exitAt = static_cast<double>(t.exitTime) * len;
                if (stateTime_ + kTimeSlack < exitAt) {
                    nextExit = std::min(nextExit, exitAt);
                    continue;
                }
            }
            if (!conditionsHold(static_cast<std::size_t>(i))) continue;
            for (const auto& cond : compiled_->transitions[i].conditions)
                if (cond.mode == ConditionMode::TriggerSet) params_[cond.parameter] = 0;
            enterState(t.to, t.fadeSeconds);
            return true;
        }
    }
    paramsChanged_ = false;
    nextExitAt_ = nextExit;
    return false;
}

void Animator::advance(float dt, bool writePoses) {
    if (!controller_ || controller_->states.empty()) return;
    const AnimationGraph* keep = controller_.get();
    bindIfNeeded();
    if (current_ < 0 || current_ >= static_cast<int>(keep->states.size())) {
        const int d = keep->defaultState;
        enterState(d >= 0 && d < static_cast<int>(keep->states.size()) ? d : 0, 0.0f);
    }
    // Parameters set in this frame's updates choose the state before the old clip plays on: a kick
    // asked for now is not preceded by one more frame of idle and its events.
    takeTransition();
    if (dt < 0.0f) dt = 0.0f;

    const auto& state = keep->states[current_];
    const AnimationClip* clip = state.clip.get();
    const float len = clipLength(current_);
    const double t0 = stateTime_;
    const double t1 = t0 + static_cast<double>(dt) * speed_ * std::max(0.0f, state.speed);
    const bool fresh = freshState_;
    stateTime_ = t1;
    freshState_ = false;
    if (fadeSeconds_ > 0.0f) fadeElapsed_ += dt;

    if (clip && clipMovesRoot_ && !clip->rootMotion.empty()) {
        const glm::vec3 d = clip->rootAt(t1) - clip->rootAt(t0);
        if (d != glm::vec3(0.0f)) {
            Transform& tr = object().transform();
            const glm::vec3 up(0.0f, 1.0f, 0.0f);
            glm::vec3 fwd = tr.forward();
            fwd.y = 0.0f;
            fwd = glm::length(fwd) > 1e-6f ? glm::normalize(fwd) : glm::vec3(0.0f, 0.0f, 1.0f);
            const glm::vec3 right = glm::cross(up, fwd);
            tr.setPosition(tr.position() + right * d.x + up * d.y + fwd * d.z);
        }
    }

    // The pose goes on before the events, so a handler sees the bones where this frame puts them
    // (the kicking foot at its impact).
    if (writePoses) writePose();

    if (clip && !clip->events.empty()) {
        // Held while the events fire: a handler may swap the controller, which must not free the
        // clip in use. (Taken only here: most animators fire nothing in most frames.)
        const AnimationGraphPtr held = controller_;
        std::vector<const std::string*> due;
        // Frames cover back-to-back intervals (t0, t1] of clip time, so each event falls in one.
        const double lo = fresh ? -std::numeric_limits<double>::infinity() : t0 + kTimeSlack;
        auto collect = [&](double offset, double from, double to) {
            for (const auto& e : clip->events) {
                const double at = offset + e.time;
                if (at > from && at <= to) due.push_back(&e.operation);
            }
        };
        if (clip->loop && len > 0.0f) {
            const double k1 = std::floor((t1 + kTimeSlack) / len);
            const double k0 = std::max(std::floor(std::max(t0, 0.0) / len) - 1.0, k1 - kMaxPassesPerFrame);
            for (double k = std::max(k0, 0.0); k <= k1; k += 1.0) collect(k * len, lo, t1 + kTimeSlack);
        } else {
            // A clip that does not loop stops at its end; the events at the very end fire once.
            const double end = len;
            collect(0.0, fresh ? lo : std::min(t0, end) + kTimeSlack, std::min(t1, end) + kTimeSlack);
        }
        const std::uint64_t gen = generation_;
        for (const std::string* op : due) {
            object().broadcast(*op);
            if (!enabledInTree() || object().destroyed()) return;  // the bones are someone else's now
            if (gen != generation_) break;  // a handler chose another state: the old clip's events end
        }
    }
}

void Animator::writePose() {
    if (current_ < 0) return;
    const bool fading = fadeSeconds_ > 0.0f && fadeElapsed_ < fadeSeconds_;
    if (poseEvery_ > 1 && !fading) {
        // Spread the crowd's writes over the frames: each animator starts at its own place, taken
        // from when it was made (not its address, so every run writes the same poses).
        if (poseTick_ == 0) poseTick_ = static_cast<std::uint32_t>(creationOrder() * 7u + 1u);
        if (++poseTick_ % static_cast<std::uint32_t>(poseEvery_) != 0) return;
    }
    const auto& state = controller_->states[current_];
    const AnimationClip* clip = state.clip.get();
    std::vector<Pose>& pose = scratch_;
    pose.resize(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) pose[i] = slots_[i].bind;
    if (clip && static_cast<std::size_t>(current_) < trackSlots_.size()) {
        const float len = clipLength(current_);
        float t = 0.0f;
        if (len > 0.0f)
            t = clip->loop ? static_cast<float>(std::fmod(stateTime_, static_cast<double>(len)))
                           : static_cast<float>(std::min<double>(stateTime_, len));
        const auto& map = trackSlots_[current_];
        for (std::size_t k = 0; k < clip->tracks.size() && k < map.size(); ++k) {
            const BoneTrack& tr = clip->tracks[k];
            Pose& p = pose[map[k]];
            const Pose& bind = slots_[map[k]].bind;
            if (!tr.rotation.empty()) p.rotation = bind.rotation * sampleRotation(tr.rotation, t);
            if (!tr.position.empty()) p.position = bind.position + sampleVector(tr.position, t);
        }
    }
    float w = 1.0f;
    if (fadeSeconds_ > 0.0f && fadeElapsed_ < fadeSeconds_ && fadeFrom_.size() == pose.size())
        w = applyEase(Ease::Smooth, fadeElapsed_ / fadeSeconds_);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        SceneObject* o = slots_[i].object.get();
        if (!o) continue;
        Pose p = pose[i];
        if (w < 1.0f) {
            p.position = fadeFrom_[i].position + (p.position - fadeFrom_[i].position) * w;
            glm::quat a = fadeFrom_[i].rotation;
            glm::quat b = p.rotation;
            if (glm::dot(a, b) < 0.0f) b = -b;
            p.rotation = glm::slerp(a, b, w);
        }
        o->transform().setPositionInParent(p.position);
        o->transform().setRotationInParent(p.rotation);
    }
}

}  // namespace kd
