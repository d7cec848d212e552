#pragma once

#include <string>
#include <string_view>

#include "platform/core/game.h"

namespace lumivar {

// The component T of the first active object with `tag`, as a handle; empty
// (and a log line) when there is none, so the first use reports the scene fault.
template <typename T>
Ref<T> FindTagged(Game& game, std::string_view tag) {
    if (SceneObject* object = game.FindWithTag(tag))
        if (T* component = object->GetComponent<T>()) return component->template SelfRef<T>();
    game.Log().Write("no active object tagged \"" + std::string(tag) + "\" with the component it needs");
    return Ref<T>();
}

}  // namespace lumivar
