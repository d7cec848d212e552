#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace lumivar {

// The lighting package's shadow caster: the 2D lights cast shadows from the
// shape of the colliders on its object. It reads a collider's shape only
// when asked, so code that reshapes a collider (a wobbling outline) asks it
// to refresh; a renderer re-reads the shape whenever RefreshCount() changes.
class ShadowCaster2D : public Behaviour {
public:
    ShadowCaster2D() = default;
    // A copy (spawning) starts with its own count at 0.
    ShadowCaster2D(const ShadowCaster2D& other) : Behaviour(other), castsShadows(other.castsShadows) {}

    static void Describe(TypeInfo<ShadowCaster2D>& t);

    bool castsShadows = true;  // scene-set

    void RefreshShape() { ++refreshCount_; }
    uint64_t RefreshCount() const { return refreshCount_; }

private:
    uint64_t refreshCount_ = 0;  // RefreshShape calls since creation
};

// Refreshes the shadow caster that follows `collider` (the one on the
// collider's object); false when the object has none.
bool RefreshShadowCaster(const Component& collider);

}  // namespace lumivar
