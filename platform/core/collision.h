#pragma once

#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/types.h"

namespace lumivar {

// What a trigger, contact or tap event tells a behaviour about the other side.
struct Collision {
    Ref<Component> collider;      // the other collider
    Ref<SceneObject> object;      // the other collider's scene object
    std::string_view tag;         // that object's tag, valid during the call
    Vec2 point{0.0f, 0.0f};       // a contact point in world space (contacts only)
    Vec2 relativeVelocity{0.0f, 0.0f};

    bool CompareTag(std::string_view t) const { return tag == t; }
};

}  // namespace lumivar
