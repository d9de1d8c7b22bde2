#pragma once
// Typed notices: one part of the game says what happened ("a kick landed") and the parts that
// care act on it, without the teller knowing who they are. That keeps the teller's folder free of
// its listeners' headers.
//
// Delivery is synchronous, inside `tell`, so whatever a listener does happens exactly where the
// teller's own call to it used to be. The order is fixed: by the listener's rank (lower first),
// then by sign-up. A listener is heard for as long as its owner lives (a component signs up in its
// created hook and drops out when it is freed); whether the owner is enabled does not matter.
// A notice can carry a question: a listener answers through its fields. Each engine keeps its own.
#include <cstddef>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace kd {

class Notices {
public:
    Notices() = default;
    Notices(const Notices&) = delete;
    Notices& operator=(const Notices&) = delete;

    // `owner` hears every notice of type N told from now on, until it is freed. One signed up while
    // a notice is being delivered joins once that delivery is over.
    template <class N>
    void listen(const Trackable& owner, std::function<void(N&)> heard, int rank = 0) {
        Listener l{owner.lifeToken(), rank,
                   [heard = std::move(heard)](void* n) { heard(*static_cast<N*>(n)); }};
        const std::type_index type(typeid(N));
        if (depth_ > 0)
            joining_.emplace_back(type, std::move(l));
        else
            join(type, std::move(l));
    }

    // Tells every living listener of N, in order.
    template <class N>
    void tell(N& notice) {
        const auto it = listeners_.find(std::type_index(typeid(N)));
        if (it == listeners_.end()) return;
        ++depth_;
        bool gone = false;
        // The list does not change during a delivery: joiners wait, the freed are only skipped.
        for (const Listener& l : it->second) {
            if (!l.owner->alive) {
                gone = true;
                continue;
            }
            l.heard(&notice);
        }
        --depth_;
        if (depth_ == 0) settle(gone ? &it->second : nullptr);
    }
    template <class N>
    void tell(N&& notice) {
        N n = std::move(notice);
        tell(n);
    }

    // How many living listeners N has.
    template <class N>
    std::size_t listeners() const {
        const auto it = listeners_.find(std::type_index(typeid(N)));
        if (it == listeners_.end()) return 0;
        std::size_t n = 0;
        for (const Listener& l : it->second) n += l.owner->alive ? 1 : 0;
        return n;
    }

private:
    struct Listener {
        std::shared_ptr<LifeToken> owner;
        int rank = 0;
        std::function<void(void*)> heard;
    };

    void join(std::type_index type, Listener l) {
        std::vector<Listener>& list = listeners_[type];
        auto at = list.begin();
        while (at != list.end() && at->rank <= l.rank) ++at;
        list.insert(at, std::move(l));
    }
    void settle(std::vector<Listener>* withGone) {
        if (withGone) std::erase_if(*withGone, [](const Listener& l) { return !l.owner->alive; });
        std::vector<std::pair<std::type_index, Listener>> joining = std::move(joining_);
        joining_.clear();
        for (auto& [type, l] : joining) join(type, std::move(l));
    }

    std::unordered_map<std::type_index, std::vector<Listener>> listeners_;
    std::vector<std::pair<std::type_index, Listener>> joining_;
    int depth_ = 0;
};

}  // namespace kd
