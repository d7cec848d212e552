#pragma once

#include "creatures/fox_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/math.h"
#include "platform/physics/box_collider.h"
#include "tests/player/player_rig.h"

namespace lumivar::testing {

inline constexpr float kFoxMass = 100.0f;
inline constexpr float kFoxWidth = 2.0f;

// The fox as the scenes build it: its root turned a quarter about y (so the
// camera's fox offset lies in its local space) and its collider on a child
// turned back, so the 2D shape keeps its full width. 2 by 1 units, 100 kg.
// The collider's object is tagged "Fox" too: triggers see the tag of the
// collider that enters them.
struct FoxRig {
    SceneObject* fox;
    RigidBody* body;
    BoxCollider* collider;
    AnimationController* animator;
    FoxController* controller;
    AudioSource* jumpSound;
    AudioSource* climbSound;
};

inline FoxRig AddFox(Game& game, Vec3 position = Vec3(0.0f, 0.5f, 0.0f), bool enabled = true) {
    game.BeginBatch();
    SceneObject& fox = game.CreateObject("Fox");
    fox.SetTag("Fox");
    fox.GetTransform().SetPosition(position);
    fox.GetTransform().SetLocalRotation(QuatFromEulerDegrees(Vec3(0.0f, 90.0f, 0.0f)));
    RigidBody& body = fox.AddComponent<RigidBody>();
    body.SetMass(kFoxMass);
    body.SetFixedRotation(true);
    AnimationController& animator = fox.AddComponent<AnimationController>();
    fox.AddComponent<AudioSource>();
    fox.AddComponent<AudioListener>().SetEnabled(false);
    FoxController& controller = fox.AddComponent<FoxController>();
    controller.SetEnabled(enabled);

    SceneObject& shape = game.CreateObject("Colliders", &fox);
    shape.SetTag("Fox");
    shape.GetTransform().SetLocalRotation(QuatFromEulerDegrees(Vec3(0.0f, -90.0f, 0.0f)));
    BoxCollider& collider = shape.AddComponent<BoxCollider>();
    collider.SetSize(Vec2(kFoxWidth, 1.0f));
    collider.SetFriction(0.0f);

    SceneObject& jump = game.CreateObject("Jump Sound", &fox);
    AudioSource& jumpSound = jump.AddComponent<AudioSource>();
    jumpSound.SetClip(AudioClip("fox jump", 0.3));
    SceneObject& climb = game.CreateObject("Climb Sound", &fox);
    AudioSource& climbSound = climb.AddComponent<AudioSource>();
    climbSound.SetClip(AudioClip("fox climb", 0.5));
    controller.foxJumpSound = jumpSound.SelfRef<AudioSource>();
    controller.climbWallSound = climbSound.SelfRef<AudioSource>();
    game.FinishBatch();
    return {&fox, &body, &collider, &animator, &controller, &jumpSound, &climbSound};
}

}  // namespace lumivar::testing
