#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace lumivar {

// The game's random source: xoshiro256** seeded through splitmix64, with every
// float and int derived from raw bits here, so one seed gives the same run on
// every platform and standard library. The game owns one; nothing is global.
class Random {
public:
    explicit Random(uint64_t seed) { Reseed(seed); }

    void Reseed(uint64_t seed);

    // Raw 64 bits, the source of everything below.
    uint64_t NextBits();

    // A value in [0, 1], both ends included.
    float Value();

    // A value between min and max, both ends included; min > max is allowed
    // and gives a value between them.
    float Range(float min, float max);

    // An int in [min, max); min when max <= min. Every value equally likely.
    int Range(int min, int max);

    // A uniformly distributed point with length <= 1.
    glm::vec2 InsideUnitCircle();

private:
    uint64_t state_[4] = {};
};

// Maps 24 random bits (the low 24 of `bits`) onto [0, 1]: 0 gives exactly 0
// and 0xFFFFFF exactly 1.
float UnitFloatFromBits(uint32_t bits);

}  // namespace lumivar
