/*
 * Replaces the character with a ragdoll and starts the menu transition. Both death operations
 * differ only in the template they hand to Die, which lets the first call through and then spawns,
 * hides the character and fires the trigger, in that order.
 */
#include "player/death_manager.h"

#include "platform/core/json.h"
#include "player/ragdoll_pose_manager.h"

namespace lumivar {

void DeathManager::Describe(TypeInfo<DeathManager>& t) {
    t.Field("MenuAnimator", &DeathManager::MenuAnimator);
    t.Field("playerRagdoll", &DeathManager::playerRagdoll);
    t.Field("playerRagdollWithArrow", &DeathManager::playerRagdollWithArrow);
    t.Field("playerRB", &DeathManager::playerRB);
    t.Field("player", &DeathManager::player);
    t.Field("playerParts", &DeathManager::playerParts);
    t.Operation("OnDeath", &DeathManager::OnDeath);
    t.Operation("OnDeathByArrow", &DeathManager::OnDeathByArrow);
}

void DeathManager::OnDeath() { Die(playerRagdoll); }

void DeathManager::OnDeathByArrow() { Die(playerRagdollWithArrow); }

// Leaves dying_ alone, so calling it directly makes a ragdoll without starting a death.
SceneObject& DeathManager::SpawnPlayerRagdoll(const SceneObject& ragdollTemplate) {
    Game& game = GetGame();
    const Transform& character = player->GetTransform();
    const Vec3 position = character.Position();

    SceneObject& ragdoll = game.Spawn(ragdollTemplate, position, kIdentityRotation);
    // The spawn is given only position and rotation, so the facing is carried over here. The exact
    // comparison relies on a left-facing character having x scale exactly -1.
    if (character.LocalScale().x == -1.0f) ragdoll.GetTransform().SetLocalScale(Vec3(-1.0f, 1.0f, 1.0f));
    game.Log().Write("ragdoll '" + ragdoll.Name() + "' spawned at (" + FormatJsonNumber(position.x) + ", " +
                     FormatJsonNumber(position.y) + ")");

    RagdollPoseManager* pose = ragdoll.GetComponent<RagdollPoseManager>();
    if (pose == nullptr) throw MissingReference("ragdoll '" + ragdoll.Name() + "' has no RagdollPoseManager");
    // Without the first limb the ragdoll keeps the template's pose and gets no push.
    if (!playerParts.empty() && playerParts[0]) {
        pose->SortRagdollPose(playerParts);
        pose->PushRagdollWithForce(playerRB);
    }
    return ragdoll;
}

void DeathManager::Die(const Ref<SceneObject>& ragdollTemplate) {
    Game& game = GetGame();
    if (dying_) {
        game.Log().Write("death ignored: he is already dying");
        return;
    }
    // Set before anything is spawned, so a death reported during the steps below is already
    // ignored.
    dying_ = true;
    game.GetTrace().Event("death", {{"scene", game.ActiveSceneIndex()}});

    // Runs while the character is still active, since the ragdoll takes its place, limb pose and
    // push from him.
    SpawnPlayerRagdoll(*ragdollTemplate);
    player->SetActive(false);
    MenuAnimator->SetTrigger("Transition");
}

}  // namespace lumivar
