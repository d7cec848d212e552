/*
 * Builds the scene that the death tests act on and finds the ragdolls a death spawns. AddDeathRig
 * creates the character, the menu canvas, the manager and two templates, then links them through
 * the manager's references before handing out raw pointers. Templates carry the same names as
 * their copies but stay inactive, so Ragdolls tells them apart by activity alone; a template left
 * active would be counted as a body.
 */
#pragma once

#include <string>

#include "platform/core/math.h"
#include "player/death_manager.h"
#include "player/ragdoll_pose_manager.h"
#include "tests/player/player_rig.h"

namespace lumivar::testing {

// A ragdoll template: a root with RagdollPoseManager and twelve limbs, the
// first (the body) with a weightless 1 kg rigid body, the others plain.
inline SceneObject& AddRagdollTemplate(Game& game, const std::string& name, Vec3 scale = Vec3(1.0f)) {
    game.BeginBatch();
    SceneObject& root = game.CreateObject(name);
    root.SetActive(false);
    root.GetTransform().SetLocalScale(scale);
    RagdollPoseManager& pose = root.AddComponent<RagdollPoseManager>();
    for (int part = 0; part < RagdollPoseManager::kPartCount; ++part) {
        SceneObject& limb = game.CreateObject("Limb " + std::to_string(part), &root);
        limb.GetTransform().SetLocalPosition(Vec3(0.0f, 0.1f * static_cast<float>(part), 0.0f));
        if (part == 0) {
            RigidBody& body = limb.AddComponent<RigidBody>();
            // With no gravity and a mass of 1, the velocity read after a push is the push alone,
            // and its number equals the impulse.
            body.SetGravityScale(0.0f);
            body.SetMass(1.0f);
        }
        pose.ragdollParts[static_cast<size_t>(part)] = limb.SelfRef();
    }
    // The batch closes only after the root is inactive and every limb reference is filled.
    game.FinishBatch();
    return root;
}

// A character with twelve posed limbs, a death manager wired to him, the
// menu canvas's animation controller and the two ragdoll templates.
struct DeathRig {
    // These point into objects held by the game, so the rig must not be used after its game is
    // gone.
    CharacterRig character;
    DeathManager* deathManager;
    AnimationController* menuAnimator;
};

// Gives each part its own angle, from -40 for part 0 to 70 for part 11, so swapped limbs show up.
// Part 4 comes out at 0 and cannot tell a copied pose from an untouched one.
inline float LimbAngle(int part) { return 10.0f * static_cast<float>(part) - 40.0f; }

inline DeathRig AddDeathRig(Game& game, Vec3 templateScale = Vec3(1.0f)) {
    CharacterRig character = AddCharacter(game, Vec3(3.0f, 1.5f, 0.0f));
    // Without gravity he gains no falling speed during the frames before a death, which would
    // otherwise be added to the ragdoll's push.
    character.body->SetGravityScale(0.0f);

    SceneObject& canvas = game.CreateObject("MenuCanvas");
    AnimationController& menuAnimator = canvas.AddComponent<AnimationController>();

    SceneObject& managerObject = game.CreateObject("DeathManager");
    DeathManager& manager = managerObject.AddComponent<DeathManager>();
    manager.MenuAnimator = menuAnimator.SelfRef<AnimationController>();
    manager.playerRagdoll = AddRagdollTemplate(game, "PlayerRagdoll", templateScale).SelfRef();
    manager.playerRagdollWithArrow = AddRagdollTemplate(game, "PlayerRagdollWithArrow", templateScale).SelfRef();
    manager.playerRB = character.body->SelfRef<RigidBody>();
    manager.player = character.character->SelfRef();
    for (int part = 0; part < DeathManager::kPlayerPartCount; ++part) {
        SceneObject& limb = game.CreateObject("Part " + std::to_string(part), character.character);
        limb.GetTransform().SetLocalRotation(QuatFromZDegrees(LimbAngle(part)));
        manager.playerParts[static_cast<size_t>(part)] = limb.SelfRef();
    }
    return {character, &manager, &menuAnimator};
}

// The ragdolls spawned so far (active copies of either template).
inline std::vector<SceneObject*> Ragdolls(Game& game, const std::string& name = "PlayerRagdoll") {
    std::vector<SceneObject*> found;
    // An object marked as destroyed can still be in the list, so that is tested before its
    // activity and name.
    for (const auto& object : game.Objects())
        if (!object->IsDestroyed() && object->ActiveInHierarchy() && object->Name() == name) found.push_back(object.get());
    return found;
}

}  // namespace lumivar::testing
