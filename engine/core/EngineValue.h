#pragma once
// A value the game reads and writes as a static field (`Gamemanager::Stopchecking = true`), whose
// storage the running engine owns: every engine starts with the declared value, so nothing one
// engine (a run, a test) left behind reaches the next, and no list of resets is kept by hand.
// "Running" is the engine that steps now or, between steps, the newest one alive; with none alive
// the value lives in a holder of its own. Objects found through Instance()/Obj need none of this:
// their weak references read as absent once the engine that held them is gone.
#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace kd {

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
    // An engine makes its values the running ones while it steps.
    void makeRunning();
    static std::size_t nextId();

private:
    std::vector<std::shared_ptr<void>> slots_;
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

}  // namespace kd
