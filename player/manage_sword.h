#pragma once

#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

// Frees the demon's sword in Level 3: an animation event takes the demon's
// rigid body away (the component, not its object), so the sword it held
// falls on its own.
class ManageSword : public Behaviour {
public:
    Ref<RigidBody> demonRB;  // scene-set; a rigid body of the demon

    static void Describe(TypeInfo<ManageSword>& t);

    void DeattachSword();
};

}  // namespace lumivar
