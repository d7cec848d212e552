/*
 * Builds the scene for the boar tests: a boar with two trigger boxes, an inventory and a character
 * tied to a death manager. AddBoarRig runs no frame after adding the boar, so a test can still
 * change fields before it acts. The returned pointers refer to objects of the game and are good
 * only while it lives.
 */
#pragma once

#include <string>

#include "creatures/boar_behaviour.h"
#include "platform/physics/box_collider.h"
#include "player/player_interaction_manager.h"
#include "tests/player/death_rig.h"
#include "tests/support/collisions.h"
#include "tests/support/trace_counts.h"

namespace lumivar::testing {

// A boar on a kinematic body at `position`, facing left, with a wide
// detection zone and a small kill zone (off), its three sounds, and a
// character (who floats: no gravity) wired to a death manager.
struct BoarRig {
    DeathRig death;
    PlayerInteractionManager* inventory;
    SceneObject* boarObject;
    BoarBehaviour* boar;
    AnimationController* animator;
    BoxCollider* detection;
    BoxCollider* killZone;
};

// By default the detection zone spans x = 18 to 22, out of reach of a character at x = 3. A test
// that wants real detection passes a nearer position.
inline BoarRig AddBoarRig(Game& game, Vec3 boarPosition = Vec3(20.0f, 1.5f, 0.0f),
                          Vec2 detectionSize = Vec2(4.0f, 4.0f)) {
    DeathRig death = AddDeathRig(game);
    PlayerInteractionManager& inventory = game.CreateObject("Inventory").AddComponent<PlayerInteractionManager>();

    SceneObject& object = game.CreateObject("Boar");
    object.SetTag("Boar");
    object.GetTransform().SetPosition(boarPosition);
    object.GetTransform().SetLocalScale(Vec3(3.5f));
    game.BeginBatch();
    object.AddComponent<RigidBody>().SetBodyType(BodyType::Kinematic);
    BoxCollider& detection = object.AddComponent<BoxCollider>();
    detection.SetTrigger(true);
    // The object's scale of 3.5 also enlarges the collider, so the size is divided by it: 4 / 3.5
    // is about 1.14 locally and 4 in the world.
    detection.SetSize(detectionSize / 3.5f);
    BoxCollider& killZone = object.AddComponent<BoxCollider>();
    killZone.SetTrigger(true);
    killZone.SetSize(Vec2(2.0f, 2.0f) / 3.5f);
    killZone.SetEnabled(false);
    AnimationController& animator = object.AddComponent<AnimationController>();
    object.AddComponent<AudioSource>();
    BoarBehaviour& boar = object.AddComponent<BoarBehaviour>();
    boar.deathManager = death.deathManager->SelfRef<DeathManager>();
    boar.playerInteractionManager = inventory.SelfRef<PlayerInteractionManager>();
    boar.boarAnimator = animator.SelfRef<AnimationController>();
    boar.player = death.character.character->SelfRef();
    // Both boxes are triggers, so only these two references tell the boar which one kills and
    // which one detects.
    boar.boarCollider = killZone.SelfRef<Collider>();
    boar.boarTrigger = detection.SelfRef<Collider>();
    // The order matters: PlayDeadSound uses entry 2.
    boar.boarSounds = {AudioClip("grunt", 1.0), AudioClip("charge", 1.0), AudioClip("squeal", 1.0)};
    game.FinishBatch();
    return {death, &inventory, &object, &boar, &animator, &detection, &killZone};
}


}  // namespace lumivar::testing
