#pragma once
// Shared by the animation tests: an engine with the animation system, a tiny skeleton and a
// component that records every operation sent to its object by name.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace kdtest {

// Records operations received by name, with the frame and the owner's state time when they came.
struct OpRecorder : kd::ComponentOf<OpRecorder> {
    struct Entry {
        std::string op;
        std::uint64_t frame;
    };
    std::vector<Entry> got;
    std::function<void(OpRecorder&, std::string_view)> onOp;  // optional reaction

    bool receive(std::string_view op) override {
        got.push_back(Entry{std::string(op), engine().clock().frameCount()});
        if (onOp) onOp(*this, op);
        return true;
    }
    int count(std::string_view op) const {
        int n = 0;
        for (const auto& e : got) n += e.op == op ? 1 : 0;
        return n;
    }
};

struct AnimRig {
    kd::Engine engine;
    kd::SceneObject* root = nullptr;
    kd::SceneObject* hips = nullptr;
    kd::SceneObject* leg = nullptr;
    kd::Animator* animator = nullptr;
    OpRecorder* rec = nullptr;

    AnimRig() {
        engine.addSubsystem<kd::AnimationSystem>(engine);
        root = &engine.createObject("Fighter");
        hips = &engine.createObject("Hips", root);
        hips->transform().setPositionInParent({0, 2, 0});
        leg = &engine.createObject("RightUpperLeg", hips);
        leg->transform().setPositionInParent({0.5f, -0.2f, 0});
        rec = &root->attach<OpRecorder>();
    }
    kd::Animator& attach(std::shared_ptr<kd::AnimationGraph> c) {
        animator = &root->attach<kd::Animator>(std::move(c));
        return *animator;
    }
    void step(float dt = 0.02f, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(dt);
    }
    // The leg's pitch (rotation about x) in degrees, in (-180, 180].
    float legPitch() const {
        const glm::quat q = leg->transform().rotationInParent();
        return glm::degrees(2.0f * std::atan2(q.x, q.w));
    }
};

// A clip that swings RightUpperLeg about x from 0 to `degrees` over `length` (linear).
inline std::shared_ptr<kd::AnimationClip> swingClip(std::string name, float length, float degrees,
                                                    bool loop = false) {
    auto c = std::make_shared<kd::AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = loop;
    c->rotationKey("RightUpperLeg", 0.0f, {0, 0, 0}, kd::Ease::Linear);
    c->rotationKey("RightUpperLeg", length, {degrees, 0, 0}, kd::Ease::Linear);
    return c;
}

// A clip that holds RightUpperLeg at `degrees`.
inline std::shared_ptr<kd::AnimationClip> holdClip(std::string name, float length, float degrees,
                                                   bool loop = true) {
    auto c = std::make_shared<kd::AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = loop;
    c->rotationKey("RightUpperLeg", 0.0f, {degrees, 0, 0});
    return c;
}

}  // namespace kdtest
