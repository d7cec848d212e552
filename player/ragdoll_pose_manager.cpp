#include "player/ragdoll_pose_manager.h"

#include <string>

namespace lumivar {

namespace {
// 0.2 s counted down in float steps of 0.02 leaves a rounding crumb above 0;
// without this the push would last an eleventh step.
constexpr float kPushTimeCrumb = 1e-5f;
}  // namespace

void RagdollPoseManager::Describe(TypeInfo<RagdollPoseManager>& t) {
    t.Field("ragdollParts", &RagdollPoseManager::ragdollParts);
    t.Field("timeToPush", &RagdollPoseManager::timeToPush);
    t.Field("bodyRB2D", &RagdollPoseManager::bodyRB2D);
    t.Field("force", &RagdollPoseManager::force);
}

void RagdollPoseManager::OnCreate() {
    const Transform& root = GetTransform();
    if (root.ChildCount() == 0) return;  // a template without limbs: the push has nothing to move
    if (RigidBody* body = root.Child(0).Object().GetComponent<RigidBody>()) bodyRB2D = body->SelfRef<RigidBody>();
}

void RagdollPoseManager::OnPhysicsStep() {
    if (timeToPush <= kPushTimeCrumb) return;
    bodyRB2D->AddImpulse(force * kPushShare);
    timeToPush -= GetGame().GetTime().FixedDeltaTime();
}

void RagdollPoseManager::SortRagdollPose(const std::vector<Ref<SceneObject>>& playerParts) {
    for (size_t k = 0; k < ragdollParts.size(); ++k) {
        if (k >= playerParts.size()) throw MissingReference("the character has no part " + std::to_string(k));
        ragdollParts[k]->GetTransform().SetRotation(playerParts[k]->GetTransform().Rotation());
    }
}

void RagdollPoseManager::PushRagdollWithForce(const Ref<RigidBody>& playerBody) {
    timeToPush = kPushSeconds;
    force = playerBody->Velocity();
}

}  // namespace lumivar
