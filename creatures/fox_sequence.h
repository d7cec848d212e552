#pragma once

#include "camera_light/camera_follow.h"
#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

// The soul transfer: two seconds after the character falls from the rope
// bridge the fox walks in at 0.6 of its size, stops, and grows to full size
// while a soul effect rises from the ragdoll and a charge effect surrounds
// the fox; then the camera switches to the fox and its controller takes
// over. Runs once per scene load, started by EnableFox.
class FoxSequence : public Behaviour {
public:
    static constexpr float kWalkInSpeed = 7.0f;
    static constexpr float kWalkInScale = 0.6f;
    static constexpr float kGrowthRate = 0.6f;  // fraction of the remaining size difference per second

    Ref<SceneObject> fox;                  // scene-set; inactive until EnableFox
    Ref<SceneObject> foxCanvas;            // scene-set; the fox's on-screen controls
    Ref<SceneObject> soulEffect;           // scene-set; inactive until the fox grows
    Ref<SceneObject> chargeEffect;         // scene-set; inactive until the fox grows
    Ref<SceneObject> trailEffect;          // scene-set; inactive until the fox grows
    Ref<CameraFollow> cameraFollow;        // scene-set; the main camera's
    float moveTime = 2.5f;                 // seconds the fox walks in; counts down, never restored
    Ref<RigidBody> foxRB2D;                // the fox's, taken on creation
    Ref<AnimationController> foxAnimator;  // the fox's, taken on creation
    bool moveFox = false;                  // walking in
    bool scaleFox = false;                 // growing
    Ref<SceneObject> ragdoll;              // the character's ragdoll, found by the tag "Ragdoll"

    // The most recently created sequence; empty once it no longer exists.
    struct Statics {
        Ref<FoxSequence> S;
    };
    static Ref<FoxSequence>& S(Game& game) { return game.ClassValues<Statics>().S; }

    static void Describe(TypeInfo<FoxSequence>& t);

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

    void EnableFox();
    void MoveFox();
    void ScaleFox();
    void SnapToFox();
    void EnableRagdollSoulTransfer();
    void EnableFoxChargeEffect();
    void FindRagdoll();
};

}  // namespace lumivar
