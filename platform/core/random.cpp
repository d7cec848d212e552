#include "platform/core/random.h"

namespace lumivar {

namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

constexpr uint32_t kUnitBitsMax = 0xFFFFFF;  // 24 bits: every step exact in a float

}  // namespace

float UnitFloatFromBits(uint32_t bits) {
    return static_cast<float>(bits & kUnitBitsMax) / static_cast<float>(kUnitBitsMax);
}

void Random::Reseed(uint64_t seed) {
    // splitmix64 never yields four zero words, the one state xoshiro cannot leave.
    uint64_t mixer = seed;
    for (uint64_t& word : state_) {
        word = SplitMix64(mixer);
    }
}

uint64_t Random::NextBits() {
    const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;

    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);

    return result;
}

float Random::Value() {
    return UnitFloatFromBits(static_cast<uint32_t>(NextBits() >> 40));
}

float Random::Range(float min, float max) {
    const float t = Value();
    if (t >= 1.0f) {
        return max;  // min + (max - min) * 1 can miss max by an ulp
    }
    const float value = min + (max - min) * t;
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }

    // Rejection keeps every value equally likely; a modulo alone would favour
    // the low ones.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t bits = NextBits();
    while (bits >= limit) {
        bits = NextBits();
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(bits % span));
}

glm::vec2 Random::InsideUnitCircle() {
    // Rejection from the square rather than an angle and a radius: no sin or
    // cos, whose last bits differ between maths libraries.
    while (true) {
        const glm::vec2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (point.x * point.x + point.y * point.y <= 1.0f) {
            return point;
        }
    }
}

}  // namespace lumivar
