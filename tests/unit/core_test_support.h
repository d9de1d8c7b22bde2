#pragma once
// Shared by the engine core tests: a journal of "name:hook" lines kept per frame, a component that
// writes to it (and runs chosen actions at chosen frames and hooks), and a subsystem that does the same.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace kdtest {

using Lines = std::vector<std::string>;

// frames[0] holds what happened before the first step (creation), frames[k] what happened in step k.
struct Journal {
    std::vector<Lines> frames{Lines{}};

    int frame() const { return static_cast<int>(frames.size()) - 1; }
    void add(std::string line) { frames.back().push_back(std::move(line)); }
    Lines all() const {
        Lines out;
        for (const auto& f : frames) out.insert(out.end(), f.begin(), f.end());
        return out;
    }
    // Runs one engine frame of dt and keeps its lines apart.
    void step(kd::Engine& engine, float dt = 0.02f) {
        frames.emplace_back();
        engine.step(dt);
    }
};

// Records every hook and every named operation ("Ping", "Pong") as "name:hook"; runs actions that
// tests attach to (frame, hook). Frame 0 is creation, before the first step.
struct Rec : kd::ComponentOf<Rec> {
    using Action = std::function<void(Rec&)>;
    struct Planned {
        int frame;
        std::string hook;
        Action fn;
    };

    std::string name;
    Journal* journal = nullptr;
    std::vector<Planned> plan;

    Rec(std::string n, Journal& j, bool startEnabled = true) : name(std::move(n)), journal(&j) {
        if (!startEnabled) setEnabled(false);
    }

    Rec& at(int frame, std::string hook, Action fn) {
        plan.push_back(Planned{frame, std::move(hook), std::move(fn)});
        return *this;
    }

    bool receive(std::string_view op) override {
        if (op != "Ping" && op != "Pong" && op != "Spawn") return false;
        hook(op);
        return true;
    }

    // A routine that writes "name:routine" each time it resumes, waiting a frame between.
    kd::Routine everyFrame() {
        for (;;) {
            co_await kd::NextFrame{};
            journal->add(name + ":routine");
        }
    }

protected:
    void onCreated() override { hook("onCreated"); }
    void onEnabled() override { hook("onEnabled"); }
    void onDisabled() override { hook("onDisabled"); }
    void onFirstFrame() override { hook("onFirstFrame"); }
    void onFrame() override { hook("onFrame"); }
    void onPhysicsStep() override { hook("onPhysicsStep"); }
    void onAfterFrame() override { hook("onAfterFrame"); }
    void onDestroyed() override { hook("onDestroyed"); }

private:
    void hook(std::string_view h) {
        journal->add(name + ":" + std::string(h));
        // Index loop: an action may plan more.
        for (std::size_t i = 0; i < plan.size(); ++i)
            if (plan[i].frame == journal->frame() && plan[i].hook == h) {
                Action fn = plan[i].fn;
                fn(*this);
            }
    }
};

struct RecSubsystem : kd::Subsystem {
    Journal* journal;
    std::vector<float> physicsDts;
    explicit RecSubsystem(Journal& j) : journal(&j) {}
    void physicsStep(float dt) override {
        physicsDts.push_back(dt);
        journal->add("sub:physicsStep");
    }
    void animate(float) override { journal->add("sub:animate"); }
    void tweens(float) override { journal->add("sub:tweens"); }
};

// An object with one recorder, made active or inactive before any hook can run.
inline Rec& addRec(kd::Engine& engine, Journal& journal, const std::string& name, bool active = true,
                   kd::SceneObject* parent = nullptr, bool enabled = true) {
    kd::SceneObject& o = engine.createObject(name, parent);
    if (!active) o.setOn(false);
    return o.attach<Rec>(name, journal, enabled);
}

}  // namespace kdtest
