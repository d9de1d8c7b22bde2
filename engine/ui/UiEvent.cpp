#include "engine/ui/UiEvent.h"

namespace kd {

void UiEvent::addCall(Component& target, std::string operation) {
    calls_.push_back(Call{Ref<Component>(target), std::move(operation)});
}

void UiEvent::subscribe(std::function<void()> fn) {
    if (fn) listeners_.push_back(std::move(fn));
}

void UiEvent::removeAllListeners() {
    listeners_.clear();
}

void UiEvent::clear() {
    calls_.clear();
    listeners_.clear();
}

void UiEvent::fire() const {
    // Copies: a call may rewire this very event (or destroy the control that owns it).
    const auto calls = calls_;
    const auto listeners = listeners_;
    for (const auto& c : calls)
        if (Component* t = c.target.get()) t->receive(c.operation);
    for (const auto& fn : listeners) fn();
}

void UiEvent::remapRefs(const RefRemap& remap) {
    for (auto& c : calls_) remap(c.target);
}

}  // namespace kd
