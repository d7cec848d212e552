/*
 * The character's first entry breaks the branch, begins the slow motion and replaces him with a
 * ragdoll. Control passes from OnTriggerEnter or StartFreeFall through SpawnPlayerRagdoll and
 * SnapCameraToRagdoll to TimeDelay, which ends the slow motion. SpawnPlayerRagdoll does not begin
 * the slow motion itself, so its two callers here do that first.
 */
#include "props/branch_break_trigger.h"

#include "camera_light/camera_follow.h"
#include "player/death_manager.h"

namespace lumivar {

void BranchBreakTrigger::Describe(TypeInfo<BranchBreakTrigger>& t) {
    t.Field("branchAnimation", &BranchBreakTrigger::branchAnimation);
    t.Field("deathManager", &BranchBreakTrigger::deathManager);
    t.Field("cameraFollow", &BranchBreakTrigger::cameraFollow);
    t.Field("ragdollFinal", &BranchBreakTrigger::ragdollFinal);
    t.Field("fallSound", &BranchBreakTrigger::fallSound);
    t.Operation("BreakBranch", &BranchBreakTrigger::BreakBranch);
    t.Operation("StartFreeFall", &BranchBreakTrigger::StartFreeFall);
    t.Operation("SpawnPlayerRagdoll", &BranchBreakTrigger::SpawnPlayerRagdoll);
}

void BranchBreakTrigger::OnTriggerEnter(const Collision& other) {
    // Only this handler reads or sets `triggered`; BreakBranch and StartFreeFall run whatever its
    // value.
    if (!other.CompareTag("Player") || triggered) return;
    branchAnimation->Play();
    slowMotion_.Begin(GetGame(), kSlowMotion);
    SpawnPlayerRagdoll();
    triggered = true;
}

// Gives up the hold when the trigger is disabled before TimeDelay has reached its End.
void BranchBreakTrigger::OnDisable() { slowMotion_.Abandon(GetGame()); }

void BranchBreakTrigger::BreakBranch() { branchAnimation->Play(); }

void BranchBreakTrigger::StartFreeFall() {
    slowMotion_.Begin(GetGame(), kSlowMotion);
    SpawnPlayerRagdoll();
}

void BranchBreakTrigger::SpawnPlayerRagdoll() {
    // Spawned, faced, posed and pushed like the character, as every death ragdoll is.
    SceneObject& copy = deathManager->SpawnPlayerRagdoll(*ragdollFinal);
    fallSound->Play();
    // Hidden only once the copy exists, because the copy takes its pose from him.
    deathManager->player->SetActive(false);
    SnapCameraToRagdoll(copy);
}

void BranchBreakTrigger::SnapCameraToRagdoll(SceneObject& rg) {
    Transform& ragdoll = rg.GetTransform();
    if (ragdoll.ChildCount() == 0) {
        // A scene fault: the camera stays where it is, and the slow motion still ends.
        GetGame().Log().Write(Label() + ": ragdoll '" + rg.Name() + "' has no body part to follow");
    } else {
        // The camera follows the ragdoll's first child, not its root, so the order of children in
        // the template matters.
        SceneObject& body = ragdoll.Child(0).Object();
        cameraFollow->target = body.SelfRef();
        cameraFollow->player = body.SelfRef();
        cameraFollow->cameraOffset = Vec3(0.0f, 0.0f, -33.0f);
    }
    StartSequence("TimeDelay", TimeDelay());
}

Sequence BranchBreakTrigger::TimeDelay() {
    // The waits count scaled time: at half speed this second lasts about two real ones, and the
    // whole three about six.
    co_await WaitSeconds{1.0};
    cameraFollow->smoothTime = 0.01f;
    co_await WaitSeconds{2.0};
    slowMotion_.End(GetGame());
}

}  // namespace lumivar
