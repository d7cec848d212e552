#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace lumivar {

// A dense number for each type components are cast to, handed out on first use.
inline size_t NextCastSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

template <typename T>
size_t CastSlot() {
    static const size_t slot = NextCastSlot();
    return slot;
}

// For one concrete component type: where its part of each type asked for
// lies, or that it has none. A dynamic_cast walks the class tree comparing
// type names; once the answer is remembered, a cast is one indexed read.
class CastCache {
public:
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MAX;

    std::ptrdiff_t Offset(size_t slot) const { return slot < offsets_.size() ? offsets_[slot] : kUnknown; }
    void Remember(size_t slot, std::ptrdiff_t offset) {
        if (slot >= offsets_.size()) offsets_.resize(slot + 1, kUnknown);
        offsets_[slot] = offset;
    }

private:
    std::vector<std::ptrdiff_t> offsets_;
};

}  // namespace lumivar
