/*
 * Turns a list of draw references into an index order plus runs of equal keys, leaving the
 * references unmoved. Both functions sort indices, then sweep the order once, opening a batch
 * where the key changes. The vectors in `out` are overwritten, so one DrawOrder can be reused from
 * frame to frame.
 */
#include "app/DrawBatches.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace kd::app {

namespace {

struct KeyHash {
    std::size_t operator()(const DrawKey& k) const {
        std::size_t h = std::hash<const void*>()(k.mesh);
        h = h * 31 + std::size_t(k.firstIndex);
        h = h * 31 + std::size_t(k.indexCount);
        h = h * 31 + std::size_t(k.program);
        // The two flags take the low two bits, so keys that differ only in a flag hash apart.
        return h * 4 + (k.doubleSided ? 2 : 0) + (k.mirrored ? 1 : 0);
    }
};

}  // namespace

void orderOpaque(const std::vector<DrawRef>& refs, DrawOrder& out) {
    out.order.resize(refs.size());
    std::iota(out.order.begin(), out.order.end(), 0);
    // Near to far first; a stable pass by batch then keeps that order inside each batch, and the
    // batches in the order of their nearest member.
    std::stable_sort(out.order.begin(), out.order.end(),
                     [&](int a, int b) { return refs[std::size_t(a)].depth < refs[std::size_t(b)].depth; });
    std::unordered_map<DrawKey, int, KeyHash> rank;
    rank.reserve(64);
    std::vector<int> rankOf(refs.size());
    for (int i : out.order) {
        // A new key gets the number of keys seen before it. With depths A5, B2, A1 the first sort
        // gives A1, B2, A5; A ranks 0 and B 1, and the second sort yields A1, A5, B2: two batches.
        const auto [it, added] = rank.try_emplace(refs[std::size_t(i)].key, int(rank.size()));
        rankOf[std::size_t(i)] = it->second;
    }
    std::stable_sort(out.order.begin(), out.order.end(),
                     [&](int a, int b) { return rankOf[std::size_t(a)] < rankOf[std::size_t(b)]; });
    out.batches.clear();
    for (int k = 0; k < int(out.order.size()); ++k) {
        const DrawKey& key = refs[std::size_t(out.order[std::size_t(k)])].key;
        if (out.batches.empty() || !(out.batches.back().key == key)) out.batches.push_back({key, k, 0});
        ++out.batches.back().count;
    }
}

void orderBlended(const std::vector<DrawRef>& refs, DrawOrder& out) {
    out.order.resize(refs.size());
    std::iota(out.order.begin(), out.order.end(), 0);
    std::stable_sort(out.order.begin(), out.order.end(),
                     [&](int a, int b) { return refs[std::size_t(a)].depth > refs[std::size_t(b)].depth; });
    out.batches.clear();
    for (int k = 0; k < int(out.order.size()); ++k) {
        const DrawKey& key = refs[std::size_t(out.order[std::size_t(k)])].key;
        // Only the last batch is compared: A9, B7, A5 stays three batches, since joining the A's
        // would draw A5 before B7.
        if (out.batches.empty() || !(out.batches.back().key == key)) out.batches.push_back({key, k, 0});
        ++out.batches.back().count;
    }
}

}  // namespace kd::app
