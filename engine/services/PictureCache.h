#pragma once
// The pictures from outside that are in use, one decoded copy per address, within a budget.
//
// A picture asked for again while some image still shows it is handed out again, not fetched or
// decoded twice. The cache holds no picture itself (weak references only): a picture goes when
// the last image showing it lets go, and so does its share of the budget. A new picture whose
// decoded size (from its header, before anything is decoded) would take the pictures in use past
// the budget is refused with a line, so no catalogue can make the game hold more than that.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/Images.h"

namespace kd {

class PictureCache {
public:
    static constexpr std::size_t kDefaultBudget = 16u << 20;

    explicit PictureCache(std::size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

    // The picture of `address` while some image still holds it; nullptr otherwise.
    TexturePtr find(const std::string& address);
    // Decodes `bytes` for `address` with `decoder` when the header's size fits the budget; nullptr
    // and `why` (one phrase) otherwise.
    TexturePtr decode(ImageDecoder& decoder, const std::string& address, std::string_view bytes,
                      std::string& why);

    // The decoded bytes of the pictures still held somewhere, counted by their size whether or
    // not their pixels are kept (so a run without a window refuses what a window refuses).
    std::size_t bytesInUse();
    std::size_t budget() const { return budget_; }

private:
    struct Entry {
        std::weak_ptr<Texture> picture;
        std::size_t bytes = 0;
    };
    void dropUnused();

    std::size_t budget_;
    std::map<std::string, Entry, std::less<>> byAddress_;
};

}  // namespace kd
