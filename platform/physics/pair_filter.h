#pragma once

#include <cstdint>
#include <vector>

namespace lumivar {

// The collider pairs told to ignore each other, by the colliders' serials
// (creation numbers, never reused), kept sorted for the contact filter's
// lookups during the step.
class PairFilter {
public:
    void Set(uint32_t a, uint32_t b, bool ignore);
    bool Ignores(uint32_t a, uint32_t b) const;
    // Drops every pair with this serial (its collider is gone).
    void Forget(uint32_t serial);
    bool Empty() const { return pairs_.empty(); }

private:
    static uint64_t Key(uint32_t a, uint32_t b);
    std::vector<uint64_t> pairs_;
};

}  // namespace lumivar
