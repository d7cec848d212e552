#pragma once

#include "platform/core/collision.h"

namespace lumivar::testing {

// A collision with an object of `tag`, as a trigger or contact handler receives it.
inline Collision Touching(const char* tag) {
    Collision c;
    c.tag = tag;
    return c;
}

}  // namespace lumivar::testing
