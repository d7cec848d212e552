/*
 * Builds the smallest scene in which the player controller meets real physics: static boxes for
 * ground and walls, and a character with body, collider, animator and controller. Components are
 * added and configured inside a batch, so size, mass and friction are set before it is finished.
 * The returned pointers and references do not own anything and must not be used after the game is
 * gone.
 */
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "player/player_controller.h"
#include "tests/shell/game_rig.h"

namespace lumivar::testing {

inline constexpr float kCharacterMass = 100.0f;

// The position is the centre of the box. No rigid body is added, so it stays where it is put.
inline BoxCollider& AddBox(Game& game, const char* name, const char* tag, Vec3 position, Vec2 size) {
    SceneObject& object = game.CreateObject(name);
    object.SetTag(tag);
    object.GetTransform().SetPosition(position);
    game.BeginBatch();
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    game.FinishBatch();
    return box;
}

// Ground along y = 0 and the character standing above it, 1 by 2 units,
// 100 kg, turning never, without friction.
struct CharacterRig {
    SceneObject* character;
    RigidBody* body;
    AnimationController* animator;
    PlayerController* controller;
};

inline CharacterRig AddCharacter(Game& game, Vec3 position = Vec3(0.0f, 1.5f, 0.0f)) {
    SceneObject& object = game.CreateObject("Character");
    object.SetTag("Player");
    object.GetTransform().SetPosition(position);
    game.BeginBatch();
    RigidBody& body = object.AddComponent<RigidBody>();
    body.SetMass(kCharacterMass);
    // Keeps him upright, so his feet stay one unit below his centre.
    body.SetFixedRotation(true);
    BoxCollider& shape = object.AddComponent<BoxCollider>();
    shape.SetSize(Vec2(1.0f, 2.0f));
    shape.SetFriction(0.0f);  // the walk alone decides the horizontal speed
    AnimationController& animator = object.AddComponent<AnimationController>();
    PlayerController& controller = object.AddComponent<PlayerController>();
    game.FinishBatch();
    return {&object, &body, &animator, &controller};
}

// Centred at y = -0.5 and 1 high, its top lies at y = 0; it reaches from x = -200 to 200, far more
// than a test walks.
inline void AddGround(Game& game) { AddBox(game, "Ground", "Ground", Vec3(0.0f, -0.5f, 0.0f), Vec2(400.0f, 1.0f)); }

}  // namespace lumivar::testing
