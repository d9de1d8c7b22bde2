#pragma once
// Behaviour attached to a scene object.
//
// Lifecycle (the engine calls these; see Engine.h for the frame order):
//   onCreated      once, when the object is first active in the tree (even if the component
//                  itself is disabled)
//   onEnabled      after onCreated, and again at every re-enable (component enabled, object active)
//   onFirstFrame   once, before the component's first onFrame, only while it is enabled
//   onPhysicsStep  every physics step; onFrame every frame; onAfterFrame after every frame's
//                  onFrame calls — only while enabled and active
//   onDisabled     when it stops being enabled-and-active; onDestroyed when it is freed
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/Ref.h"

namespace kd {

class Engine;
class SceneObject;
class Routine;

class Component : public Trackable {
public:
    Component() = default;
    // A copy is a fresh component: it keeps the settings, not the owner or the lifecycle state.
    Component(const Component& other) : Trackable(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject& object() const { return *owner_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // When it was made, counted across the whole engine (0 before it is on an object): the same
    // number in every run of the same game, unlike its address.
    std::uint64_t creationOrder() const { return order_; }
    bool enabledInTree() const;

    // Operations called by name: delayed calls, animation events, messages. Returns false when
    // this component has no operation of that name.
    virtual bool receive(std::string_view operation) { return false; }

    // Delayed calls of one of this component's operations, in scaled game time. They keep running
    // while the object is inactive and end only when it is destroyed or the name is cancelled.
    void callLater(std::string_view operation, float delaySeconds);
    void cancelDelayedCall(std::string_view operation);
    bool hasDelayedCall(std::string_view operation) const;

    // Routines stop when this component's object is deactivated or destroyed, or this component is
    // removed.
    void startRoutine(Routine routine);

    virtual std::unique_ptr<Component> clone() const = 0;
    // Points every reference into the original template at the matching part of the copy.
    virtual void remapRefs(const RefRemap& remap) {}

protected:
    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void onFirstFrame() {}
    // The empty defaults note that they are not overridden, so the engine stops calling them.
    virtual void onFrame() { skipCalls_ |= kSkipFrame; }
    virtual void onPhysicsStep() { skipCalls_ |= kSkipPhysicsStep; }
    virtual void onAfterFrame() { skipCalls_ |= kSkipAfterFrame; }
    virtual void onDestroyed() {}

private:
    friend class Engine;
    friend class SceneObject;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool on_ = false;  // onEnabled ran without a matching onDisabled
    bool started_ = false;
    bool removed_ = false;
    bool live_ = false;     // in the engine's list of components that get frame calls
    bool freeing_ = false;  // freed at the end of this frame: out of the engine's index already

    static constexpr unsigned char kSkipPhysicsStep = 1, kSkipFrame = 2, kSkipAfterFrame = 4, kSkipAll = 7;
    unsigned char skipCalls_ = 0;
    std::uint64_t order_ = 0;  // when it was made, across the whole engine
};

// Gives a component its copy operation: class Foo : public ComponentOf<Foo> { ... }.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Dispatch helper for receive(): a table of operation names and member functions.
template <class T>
struct Operation {
    std::string_view name;
    void (T::*fn)();
};

template <class T, std::size_t N>
bool dispatch(T* self, std::string_view name, const Operation<T> (&table)[N]) {
    for (const auto& op : table) {
        if (op.name == name) {
            (self->*op.fn)();
            return true;
        }
    }
    return false;
}

}  // namespace kd
