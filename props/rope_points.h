#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/types.h"

namespace lumivar {

// A rope's points as plain arrays, one a coordinate: where each point is
// now and where it was one physics step ago (the difference is its
// velocity).
class RopePoints {
public:
    size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    Vec2 Now(size_t i) const { return Vec2(x_[i], y_[i]); }
    Vec2 Old(size_t i) const { return Vec2(oldX_[i], oldY_[i]); }

    // `count` points, each at rest where `at(i)` puts it.
    template <typename At>
    void Reset(size_t count, At at) {
        size_ = count;
        x_.assign(count, 0.0f);
        y_.assign(count, 0.0f);
        oldX_.assign(count, 0.0f);
        oldY_.assign(count, 0.0f);
        for (size_t i = 0; i < count; ++i) Set(i, at(i), at(i));
    }

    void Set(size_t i, Vec2 now, Vec2 old) {
        x_[i] = now.x;
        y_[i] = now.y;
        oldX_[i] = old.x;
        oldY_[i] = old.y;
    }
    void SetNow(size_t i, Vec2 now) {
        x_[i] = now.x;
        y_[i] = now.y;
    }

    float* X() { return x_.data(); }
    float* Y() { return y_.data(); }
    float* OldX() { return oldX_.data(); }
    float* OldY() { return oldY_.data(); }

private:
    size_t size_ = 0;
    std::vector<float> x_, y_;        // now
    std::vector<float> oldX_, oldY_;  // one physics step earlier
};

}  // namespace lumivar
