/*
 * Stores each ignored pair as one 64-bit key in a sorted vector. Set inserts at the place
 * lower_bound finds, which keeps the order that the binary search in Ignores depends on.
 */
#include "platform/physics/pair_filter.h"

#include <algorithm>

namespace lumivar {

// The smaller serial goes in the high half, so (7, 3) and (3, 7) both give 0x0000000300000007.
uint64_t PairFilter::Key(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

void PairFilter::Set(uint32_t a, uint32_t b, bool ignore) {
    const uint64_t key = Key(a, b);
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key);
    const bool present = it != pairs_.end() && *it == key;
    if (ignore && !present) pairs_.insert(it, key);
    if (!ignore && present) pairs_.erase(it);
}

bool PairFilter::Ignores(uint32_t a, uint32_t b) const {
    return !pairs_.empty() && std::binary_search(pairs_.begin(), pairs_.end(), Key(a, b));
}

// Serials sit in either half, so all keys are scanned; remove_if keeps the rest sorted.
void PairFilter::Forget(uint32_t serial) {
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                [serial](uint64_t key) {
                                    return static_cast<uint32_t>(key >> 32) == serial ||
                                           static_cast<uint32_t>(key) == serial;
                                }),
                 pairs_.end());
}

}  // namespace lumivar
