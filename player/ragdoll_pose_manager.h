#pragma once

#include <vector>

#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

// On the root of each ragdoll template: copies the character's pose limb by
// limb and pushes the body part with his velocity for a moment.
class RagdollPoseManager : public Behaviour {
public:
    static constexpr int kPartCount = 12;
    static constexpr float kPushSeconds = 0.2f;
    static constexpr float kPushShare = 0.1f;  // of the velocity, as an impulse per physics step

    std::vector<Ref<SceneObject>> ragdollParts =
        std::vector<Ref<SceneObject>>(kPartCount);  // scene-set; the limbs, in the order of DeathManager.playerParts
    float timeToPush = 0.0f;  // remaining push time, seconds of physics time
    Ref<RigidBody> bodyRB2D;  // the body part: the first child's rigid body, fetched on creation
    Vec2 force{0.0f};         // the character's velocity at death

    static void Describe(TypeInfo<RagdollPoseManager>& t);

    void OnCreate() override;
    void OnPhysicsStep() override;

    // Copies the world rotation of each of the character's parts onto the same limb here.
    void SortRagdollPose(const std::vector<Ref<SceneObject>>& playerParts);
    // Arms the push with the body's current velocity.
    void PushRagdollWithForce(const Ref<RigidBody>& playerBody);
};

}  // namespace lumivar
