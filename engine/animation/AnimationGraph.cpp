/*
 * Appends parameters, states and transitions to the graph's vectors and finds them again by name.
 * An add that returns an index gives the position in its vector, so removing or reordering entries
 * would break it. Transitions refer to states by these indices, while conditions name their
 * parameter.
 */
#include "engine/animation/AnimationGraph.h"

namespace kd {

int AnimationGraph::addInteger(std::string name, int defaultValue) {
    parameters.push_back(Parameter{std::move(name), ParameterType::Integer, defaultValue});
    return static_cast<int>(parameters.size()) - 1;
}

int AnimationGraph::addTrigger(std::string name) {
    parameters.push_back(Parameter{std::move(name), ParameterType::Trigger, 0});
    return static_cast<int>(parameters.size()) - 1;
}

int AnimationGraph::addState(std::string name, AnimationClipPtr clip, float speed) {
    states.push_back(State{std::move(name), std::move(clip), speed});
    return static_cast<int>(states.size()) - 1;
}

AnimationGraph::Transition& AnimationGraph::addTransition(int from, int to,
                                                          std::vector<Condition> conditions) {
    // Exit time and fade keep their defaults until the caller sets them through the returned
    // reference. The indices are not checked here.
    Transition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    transitions.push_back(std::move(t));
    return transitions.back();
}

// A linear search in which the first match wins, so a later state with the same name cannot be
// found by name.
int AnimationGraph::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimationGraph::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace kd
