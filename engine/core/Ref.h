#pragma once
// Weak references to scene objects and components.
//
// Scripts keep references to each other and test them for presence, and static registrations
// outlive the scene that made them. A Ref never dangles: once its target is freed it reads as
// absent.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Invariant.h"

namespace kd {

// Says whether its owner still lives. References share it, so it outlives the owner and asking
// it is a plain read: references are tested far more often than made.
struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at. A copy gets a token of its own: it is a new thing.
class Trackable {
public:
    Trackable() : token_(std::make_shared<LifeToken>()) {}
    Trackable(const Trackable&) : token_(std::make_shared<LifeToken>()) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { token_->alive = false; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (!target) return;
        token_ = target->lifeToken();
        // Kept so that a template copy can remap the reference where T is only declared.
        base_ = target;
        fromBase_ = [](Trackable* t) { return static_cast<T*>(t); };
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return (ptr_ && token_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        KD_INVARIANT(p, "an absent reference used without a presence test");
        return p;
    }
    T& operator*() const { return *operator->(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    friend class RefRemap;

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;  // set whenever ptr_ is
    const Trackable* base_ = nullptr;   // the target as the common base
    T* (*fromBase_)(Trackable*) = nullptr;
};

// Used when a template is copied: every reference that pointed into the original points at the
// matching part of the copy; references to things outside the original are kept as they are.
class RefRemap {
public:
    void add(const Trackable* original, Trackable* copy) { map_[original] = copy; }

    template <class T>
    void operator()(Ref<T>& ref) const {
        if (!ref.get()) return;
        auto it = map_.find(ref.base_);
        if (it == map_.end()) return;
        ref.ptr_ = ref.fromBase_(it->second);
        ref.token_ = it->second->lifeToken();
        ref.base_ = it->second;
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) const {
        for (auto& r : refs) (*this)(r);
    }

private:
    std::unordered_map<const Trackable*, Trackable*> map_;
};

}  // namespace kd
