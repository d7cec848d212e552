#pragma once

#include <string>

#include "platform/core/game.h"

namespace lumivar {

// The component T of a scene-set object that must carry one; a missing one
// is a fault of the scene, reported as a MissingReference naming the object.
template <typename T>
T& RequiredComponent(const SceneObject& object) {
    T* component = object.GetComponent<T>();
    if (component == nullptr) throw MissingReference("'" + object.Name() + "' lacks a component it needs here");
    return *component;
}

}  // namespace lumivar
