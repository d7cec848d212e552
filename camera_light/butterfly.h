#pragma once

#include "platform/core/game.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

// The Level 2 butterfly's death: enabled once (by its holder), it catches
// fire, falls under physics and is gone three seconds later.
class Butterfly : public Behaviour {
public:
    static constexpr float kBurnSeconds = 3.0f;

    Ref<Collider> triggerCollider;  // off from the death on
    Ref<Collider> circleCollider;   // on from the death on, so it lands
    Ref<SceneObject> fire;          // inactive until the death

    static void Describe(TypeInfo<Butterfly>& t);

    void OnFirstFrame() override;
};

// On the animated holder of the Level 2 butterfly: its animation's last
// event lets the butterfly fall out of the holder's flight and die.
class ButterflyDieBehaviour : public Behaviour {
public:
    Ref<SceneObject> butterfly;          // the butterfly itself
    Ref<Butterfly> butterflyScript;      // disabled until the death
    Ref<RigidBody> butterflyRB2D;        // its rigid body

    static void Describe(TypeInfo<ButterflyDieBehaviour>& t);

    void KillButterfly();
};

}  // namespace lumivar
