/*
 * Keeps a weak reference and a decoded size per address, and sums those sizes to decide whether
 * another picture fits. Expired entries are cleared whenever the sum is taken, so there is no
 * release call to make.
 */
#include "engine/services/PictureCache.h"

namespace kd {

void PictureCache::dropUnused() {
    std::erase_if(byAddress_, [](const auto& entry) { return entry.second.picture.expired(); });
}

std::size_t PictureCache::bytesInUse() {
    dropUnused();
    std::size_t total = 0;
    for (const auto& [address, entry] : byAddress_) total += entry.bytes;
    return total;
}

TexturePtr PictureCache::find(const std::string& address) {
    const auto it = byAddress_.find(address);
    return it == byAddress_.end() ? nullptr : it->second.picture.lock();
}

TexturePtr PictureCache::decode(ImageDecoder& decoder, const std::string& address, std::string_view bytes,
                                std::string& why) {
    // A picture still shown is returned before `bytes` is looked at, and costs nothing more.
    if (TexturePtr shown = find(address)) return shown;
    const auto header = checkImage(bytes, why);
    if (!header) return nullptr;
    const std::size_t cost = ImageDecoder::bytesOf(header->width, header->height);
    const std::size_t used = bytesInUse();
    // Reaching the budget exactly is allowed: at 16 MiB, two pictures of 2048 x 1024 (8 MiB each)
    // fit and a third is refused.
    if (used + cost > budget_) {
        why = "a picture of " + std::to_string(header->width) + " x " + std::to_string(header->height) +
              " pixels would take the pictures in use past " + std::to_string(budget_ >> 20) + " MiB";
        return nullptr;
    }
    TexturePtr picture = decoder.decode(bytes, why);
    // A failed decode is not entered, so it takes no share of the budget.
    if (picture) byAddress_[address] = Entry{picture, cost};
    return picture;
}

}  // namespace kd
