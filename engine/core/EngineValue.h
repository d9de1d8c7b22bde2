#pragma once
// A value the game reads and writes as a static field (`Gamemanager::Stopchecking = true`), whose
// storage the running engine owns: every engine starts with the declared value, so nothing one
// engine (a run, a test) left behind reaches the next, and no list of resets is kept by hand.
// "Running" is the engine that steps now or, between steps, the newest one alive; with none alive
// the value lives in a holder of its own. The game's described singletons (`Instance()`, `Obj`)
// are EngineRefs: weak references kept the same way, so two engines never see each other's objects.
#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace kd {

class Engine;

// One engine's values, made on first use from their declared start.
class EngineValues {
public:
    EngineValues();
    struct Detached {};
    explicit EngineValues(Detached);  // the holder used while no engine is alive
    ~EngineValues();
    EngineValues(const EngineValues&) = delete;
    EngineValues& operator=(const EngineValues&) = delete;

    template <class T>
    T& at(std::size_t id, const T& start) {
        if (id >= slots_.size()) slots_.resize(id + 1);
        std::shared_ptr<void>& slot = slots_[id];
        if (!slot) slot = std::make_shared<T>(start);
        return *static_cast<T*>(slot.get());
    }

    // The values of the running engine.
    static EngineValues& running();
    // The engine these values belong to (nullptr for the holder used while none is alive).
    Engine* engine() const { return engine_; }
    void setEngine(Engine* engine) { engine_ = engine; }
    // An engine makes its values the running ones while it steps.
    void makeRunning();
    static std::size_t nextId();

private:
    std::vector<std::shared_ptr<void>> slots_;
    Engine* engine_ = nullptr;
};

template <class T>
class EngineValue {
public:
    EngineValue() : EngineValue(T{}) {}
    explicit EngineValue(T start) : id_(EngineValues::nextId()), start_(std::move(start)) {}
    EngineValue(const EngineValue&) = delete;
    EngineValue& operator=(const EngineValue&) = delete;

    T& get() const { return EngineValues::running().at(id_, start_); }
    operator T&() const { return get(); }
    T* operator->() const { return &get(); }

    template <class U>
    requires std::assignable_from<T&, U&&> EngineValue& operator=(U&& value) {
        get() = std::forward<U>(value);
        return *this;
    }
    T& operator++() requires std::is_arithmetic_v<T> { return ++get(); }
    T& operator--() requires std::is_arithmetic_v<T> { return --get(); }
    template <class U>
    T& operator+=(const U& v) requires std::is_arithmetic_v<T> {
        return get() += v;
    }
    template <class U>
    T& operator-=(const U& v) requires std::is_arithmetic_v<T> {
        return get() -= v;
    }
    // A link (a std::function) is tested and called as it is.
    explicit operator bool() const
        requires(!std::is_arithmetic_v<T> && std::is_constructible_v<bool, const T&>) {
        return static_cast<bool>(get());
    }
    template <class... Args>
    decltype(auto) operator()(Args&&... args) const requires std::is_invocable_v<T&, Args&&...> {
        return get()(std::forward<Args>(args)...);
    }
    friend bool operator==(const EngineValue& a, const T& b) { return a.get() == b; }

private:
    std::size_t id_;
    T start_;
};

// A described static reference (`Gamemanager::Instance()`, `UIcontrol::Obj`): a weak reference
// whose storage the running engine owns. It reads and writes as the Ref it holds.
template <class T>
class EngineRef {
public:
    EngineRef() = default;
    EngineRef(const EngineRef&) = delete;
    EngineRef& operator=(const EngineRef&) = delete;

    T* get() const { return ref().get(); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return ref().operator->(); }
    T& operator*() const { return *ref(); }
    operator Ref<T>() const { return ref(); }

    EngineRef& operator=(Ref<T> target) {
        ref() = std::move(target);
        return *this;
    }
    EngineRef& operator=(T* target) { return *this = Ref<T>(target); }
    EngineRef& operator=(std::nullptr_t) { return *this = Ref<T>(); }

    friend bool operator==(const EngineRef& a, const T* b) { return a.get() == b; }
    friend bool operator==(const EngineRef& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    Ref<T>& ref() const { return value_.get(); }
    EngineValue<Ref<T>> value_;
};

}  // namespace kd
