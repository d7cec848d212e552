#pragma once

#include "camera_light/camera_follow.h"
#include "creatures/fox_sequence.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigid_body.h"
#include "shell/music_manager.h"

namespace lumivar {

// The Level 3 bridge that gives way under the human character. When he
// enters its trigger the bridge's holding joint and leftmost plank let go,
// he is replaced by a ragdoll pushed off along the bridge's right axis and
// followed by the camera, the story music starts, progress is recorded and,
// two seconds later, the fox takes over. The planks and ropes are physics
// objects of the scene; this behaviour only releases them.
//
// It keeps no once-only flag: the character is deactivated by the first
// break, and nothing else tagged "Player" reaches the trigger.
class RopeBridge : public Behaviour {
public:
    static constexpr float kPushSeconds = 0.5f;
    static constexpr float kPushImpulse = 150.0f;
    static constexpr int kBridgeCheckpoint = 17;
    static constexpr int kFoxKey = 1;  // "Level 3 Checkpoint": resume at the fox

    Ref<SceneObject> playerRagdoll;         // scene-set; template of the character's ragdoll
    Ref<SceneObject> player;                // scene-set; the human character
    Ref<CameraFollow> mainCameraFollow;     // scene-set; the main camera's
    Ref<BoxCollider> mostLeftPlatform;      // scene-set; the leftmost plank's collider
    Ref<FoxSequence> foxSequence;           // scene-set; starts the fox
    Ref<SceneObject> playerCanvas;          // scene-set; the character's on-screen controls
    Ref<HingeJoint> bridgeJoint;            // scene-set; the joint that holds the bridge up
    Ref<AudioSource> ropeSnap;              // scene-set; the rope snapping
    Ref<RigidBody> ragdollRB;               // the spawned ragdoll's "Body"; empty until the break
    float time = kPushSeconds;              // seconds of the push left
    Ref<SceneObject> ragdoll;               // the spawned ragdoll
    Ref<MusicManager> musicManager;         // found before the first frame by the tag "MusicManager"
    Ref<AudioSource> sequence1;             // music slot 7 (sequence 1)
    Ref<AudioSource> sequence2;             // music slot 8 (sequence 2)

    static void Describe(TypeInfo<RopeBridge>& t);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(const Collision& other) override;

    // Lets the bridge fall; the Level 3 loader calls it too when a game
    // resumes at the fox.
    void BreakRopeBridge();
    void SpawnPlayerRagdoll();
    void CameraTrackPlayerRagdoll(SceneObject& spawned);

private:
    Sequence CountdownToFoxActivation();
    Sequence PlaySequence2();
};

}  // namespace lumivar
