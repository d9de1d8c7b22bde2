#pragma once
// A state graph that picks which clip an animator plays, driven by the animator's parameters.
// Plain data, built once and shared (shared_ptr<const>) by every copy of a character.
//
// Each frame the animator looks at the transitions that start from "any state" first, then at
// those of its current state, in the order they were added, and takes the first whose conditions
// all hold (at most one per frame). A transition that takes a trigger consumes it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace kd {

enum class ParameterType { Integer, Trigger };

enum class ConditionMode {
    Equals,         // integer == value
    NotEquals,      // integer != value
    TriggerSet,     // the trigger is set; taking the transition consumes it
    TriggerNotSet,  // the trigger is not set (a state held while something keeps setting it)
};

struct AnimationGraph {
    static constexpr int kAnyState = -1;

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Integer;
        int defaultValue = 0;  // triggers: 0 (not set)
    };
    struct State {
        std::string name;
        AnimationClipPtr clip;  // may be null: the bind pose, length 0
        float speed = 1.0f;
    };
    struct Condition {
        ConditionMode mode = ConditionMode::Equals;
        std::string parameter;
        int value = 0;
    };
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        // Only once the state has played `exitTime` of its clip (1 = the end); the clip's last
        // events have fired by then.
        bool waitsForEnd = false;
        float exitTime = 1.0f;
        float fadeSeconds = 0.1f;  // crossfade from the pose on screen to the new state
        // An any-state transition normally skips when its target is already playing.
        bool canTransitionToSelf = false;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;

    // Builder helpers; they return indices. The Transition reference stays valid until the next add.
    int addInteger(std::string name, int defaultValue = 0);
    int addTrigger(std::string name);
    int addState(std::string name, AnimationClipPtr clip, float speed = 1.0f);
    Transition& addTransition(int from, int to, std::vector<Condition> conditions = {});

    int findState(std::string_view name) const;      // -1 when absent
    int findParameter(std::string_view name) const;  // -1 when absent
};

using AnimationGraphPtr = std::shared_ptr<const AnimationGraph>;

}  // namespace kd
