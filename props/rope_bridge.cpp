/*
 * Turns one trigger entry into a chain of events: the bridge is released, the character is swapped
 * for a ragdoll, the music changes and progress is stored. The immediate part runs inside
 * OnTriggerEnter, while two sequences wait out the delayed parts, the fox and the second piece of
 * music. OnPhysicsStep pushes the ragdoll on its own, starting once CameraTrackPlayerRagdoll has
 * filled ragdollRB. OnFirstFrame must have fetched the music sources before the trigger fires.
 */
#include "props/rope_bridge.h"

#include "platform/audio/audio_listener.h"
#include "platform/system/system_module.h"
#include "player/player_controller.h"
#include "shell/checkpoint_record.h"
#include "shell/save_keys.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

namespace {
// Both delays count from the trigger entry, so the fox comes at 2 seconds and the second music at
// 47.
constexpr double kFoxDelay = 2.0;
constexpr double kSequence2Delay = 47.0;
const Vec3 kRagdollCameraOffset{0.0f, 0.0f, -33.0f};
// 0.5 s counted down in float steps of 0.02 can leave a rounding crumb above
// 0; what is left below this is no time, so the push is exactly 25 impulses.
constexpr float kPushTimeCrumb = 1e-5f;
}  // namespace

void RopeBridge::Describe(TypeInfo<RopeBridge>& t) {
    t.Field("playerRagdoll", &RopeBridge::playerRagdoll);
    t.Field("player", &RopeBridge::player);
    t.Field("mainCameraFollow", &RopeBridge::mainCameraFollow);
    t.Field("mostLeftPlatform", &RopeBridge::mostLeftPlatform);
    t.Field("foxSequence", &RopeBridge::foxSequence);
    t.Field("playerCanvas", &RopeBridge::playerCanvas);
    t.Field("bridgeJoint", &RopeBridge::bridgeJoint);
    t.Field("ropeSnap", &RopeBridge::ropeSnap);
    t.Operation("BreakRopeBridge", &RopeBridge::BreakRopeBridge);
    t.Operation("SpawnPlayerRagdoll", &RopeBridge::SpawnPlayerRagdoll);
}

void RopeBridge::OnFirstFrame() {
    musicManager = FindTagged<MusicManager>(GetGame(), "MusicManager");
    sequence1 = musicManager->Slot(kSequence1Slot);
    sequence2 = musicManager->Slot(kSequence2Slot);
}

// The empty ragdollRB holds the push back until the break, so the time budget is still whole when
// the ragdoll appears. It then gets 25 impulses of 150, or 3750 in total.
void RopeBridge::OnPhysicsStep() {
    if (!ragdollRB || time <= kPushTimeCrumb) return;
    const Vec3 right = GetTransform().Right();
    ragdollRB->AddImpulse(Vec2(right.x, right.y) * kPushImpulse);
    time -= GetGame().GetTime().DeltaTime();
}

void RopeBridge::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player")) return;

    BreakRopeBridge();
    ropeSnap->Play();
    SpawnPlayerRagdoll();

    // The two fades overlap: the new music reaches full volume after 5 seconds, the level melody
    // is silent after 3.
    sequence1->Play();
    StartSequence("FadeInSequence1", TitleMusicController::StartFade(sequence1, 5.0f, 1.0f));
    StartSequence("FadeOutLevel3Melody",
                  TitleMusicController::StartFade(musicManager->Slot(kLevel3MelodySlot), 3.0f, 0.0f));
    // Activated now, so that the source is already on when PlaySequence2 plays it.
    sequence2->Object().SetActive(true);
    playerCanvas->SetActive(false);
    StartSequence("PlaySequence2", PlaySequence2());

    RecordReachedCheckpoint(GetGame(), kBridgeCheckpoint);
}

// Touches only the bridge, so it can also be used where no ragdoll or music is wanted.
void RopeBridge::BreakRopeBridge() {
    bridgeJoint->SetEnabled(false);
    mostLeftPlatform->SetEnabled(false);
}

void RopeBridge::SpawnPlayerRagdoll() {
    Game& game = GetGame();
    SceneObject& spawned = game.Spawn(*playerRagdoll, player->GetTransform().Position(), kIdentityRotation);
    ragdoll = spawned.SelfRef();
    // He is gone until the convoy gives him back, and the release of a
    // control held now cannot reach him while he is switched off: he must
    // not come back walking.
    if (PlayerController* controller = player->GetComponent<PlayerController>()) controller->ReleasedMoveButton();
    player->SetActive(false);

    CameraTrackPlayerRagdoll(spawned);
    // Stored apart from checkpoint 17, which OnTriggerEnter records; calling SpawnPlayerRagdoll
    // alone writes only this key.
    System(game).Preferences().SetInt(save_keys::kLevel3Checkpoint, kFoxKey);
    StartSequence("CountdownToFoxActivation", CountdownToFoxActivation());
}

// Both camera references move to the ragdoll's Body, because the character they would otherwise
// follow is now inactive. A missing Body throws, but a Body without a rigid body just leaves
// ragdollRB empty, and then no push happens.
void RopeBridge::CameraTrackPlayerRagdoll(SceneObject& spawned) {
    Transform* body = spawned.GetTransform().Find("Body");
    if (body == nullptr) throw MissingReference("ragdoll '" + spawned.Name() + "' has no child named Body");
    mainCameraFollow->target = body->Object().SelfRef();
    mainCameraFollow->player = body->Object().SelfRef();
    mainCameraFollow->cameraOffset = kRagdollCameraOffset;
    if (RigidBody* rigidBody = body->Object().GetComponent<RigidBody>()) ragdollRB = rigidBody->SelfRef<RigidBody>();
}

Sequence RopeBridge::CountdownToFoxActivation() {
    co_await WaitSeconds{kFoxDelay};
    // The ragdoll's listener goes off before the fox is enabled.
    if (AudioListener* ears = ragdoll->GetComponent<AudioListener>()) ears->SetEnabled(false);
    foxSequence->EnableFox();
}

Sequence RopeBridge::PlaySequence2() {
    co_await WaitSeconds{kSequence2Delay};
    sequence2->Play();
    StartSequence("FadeInSequence2", TitleMusicController::StartFade(sequence2, 0.5f, 1.0f));
}

}  // namespace lumivar
