#pragma once

#include "platform/core/types.h"

namespace lumivar {

// An axis-aligned rectangle in screen pixels (origin bottom-left, y up), or
// in a canvas's reference pixels while a layout is worked out.
struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    // Half-open, so two rectangles that share an edge never both claim a point.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    ScreenRect Scaled(float factor) const { return {min * factor, max * factor}; }
};

}  // namespace lumivar
