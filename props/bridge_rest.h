#pragma once

#include <vector>

#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

// Lets a hanging bridge's planks sleep once they have come to rest. A chain
// held at both ends never quite stops in the joint solver (its planks creep
// at about a centimetre a second, just above the speed at which bodies fall
// asleep on their own), so it would cost a full solve every step while
// nobody is on it. Slower than the rest speeds for half a second, all planks
// sleep together; a touch, a push or a joint let go wakes them all again.
class BridgeRest : public Behaviour {
public:
    static constexpr float kRestSpeed = 0.05f;           // units per second
    static constexpr float kRestSpin = 3.0f;             // degrees per second
    static constexpr double kRestSeconds = 0.5;

    std::vector<Ref<SceneObject>> planks;  // scene-set; each with a RigidBody

    static void Describe(TypeInfo<BridgeRest>& t);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;

private:
    std::vector<Ref<RigidBody>> bodies_;
    double stillFor_ = 0.0;  // seconds all planks have been slower than the rest speeds
};

}  // namespace lumivar
