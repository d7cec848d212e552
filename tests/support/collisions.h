#pragma once

#include "platform/core/collision.h"
#include "platform/core/scene_object.h"

namespace lumivar::testing {

// A collision with an object of `tag`, as a trigger or contact handler receives it.
inline Collision Touching(const char* tag) {
    Collision c;
    c.tag = tag;
    return c;
}

// A collision with `object` itself, for handlers that act on what entered.
inline Collision Entering(const SceneObject& object) {
    Collision c;
    c.tag = object.Tag();
    c.object = object.SelfRef();
    return c;
}

}  // namespace lumivar::testing
