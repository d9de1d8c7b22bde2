#pragma once
// What a control calls when used: operations by name on components (wired when a scene or a
// template is built, and remapped when a template is copied) and plain callbacks.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {

class UiEvent {
public:
    // `target.receive(operation)` on every invoke, while the target exists.
    void addCall(Component& target, std::string operation);
    // A callback. Copied as it is with a template: capture Refs, not raw pointers, when it names
    // objects of the template.
    void subscribe(std::function<void()> fn);
    void removeAllListeners();  // callbacks only; the wired calls stay
    void clear();               // both

    // Wired calls first, in order, then the callbacks. Safe against changes made while running.
    void fire() const;

    std::size_t size() const { return calls_.size() + listeners_.size(); }
    void remapRefs(const RefRemap& remap);

private:
    struct Call {
        Ref<Component> target;
        std::string operation;
    };
    std::vector<Call> calls_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace kd
