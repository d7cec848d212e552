#pragma once

#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

// The one death path of the scene: a ragdoll posed like the character and
// thrown on with his momentum replaces him, and the menu canvas's
// "Transition" animation ends by reloading the scene. One death per life:
// once a death is under way, later calls (a second hazard touched in the
// same moment) are ignored; the reload builds a new manager.
class DeathManager : public Behaviour {
public:
    static constexpr int kPlayerPartCount = 12;

    Ref<AnimationController> MenuAnimator;   // scene-set; the menu canvas's, fired with "Transition"
    Ref<SceneObject> playerRagdoll;          // scene-set; template spawned by OnDeath
    Ref<SceneObject> playerRagdollWithArrow;  // scene-set; template spawned by OnDeathByArrow
    Ref<RigidBody> playerRB;                 // scene-set; the character's body, whose velocity is the push
    Ref<SceneObject> player;                 // scene-set; the character
    std::vector<Ref<SceneObject>> playerParts =
        std::vector<Ref<SceneObject>>(kPlayerPartCount);  // scene-set; the posable limbs, in the ragdolls' order

    static void Describe(TypeInfo<DeathManager>& t);

    void OnDeath();
    void OnDeathByArrow();

    // Spawns `ragdollTemplate` posed and pushed like the character; returns the ragdoll.
    SceneObject& SpawnPlayerRagdoll(const SceneObject& ragdollTemplate);

private:
    void Die(const Ref<SceneObject>& ragdollTemplate);

    bool dying_ = false;  // a death is under way; the reload ends it
};

}  // namespace lumivar
