/*
 * Prepares a level for its saved respawn point when the scene is created, and for the fox also
 * starts music much later. OnCreate chooses one case per point, and each case lists all its steps,
 * in an order that matters. MoveToCheckpoint moves whatever `player` refers to, so a change of
 * character has to come before it. OnFirstFrame finds the music slot that PlaySequence2, already
 * started in OnCreate, uses after its wait.
 */
#include "shell/level3_checkpoint_behaviour.h"

#include "camera_light/camera_follow.h"
#include "creatures/boss_trigger.h"
#include "creatures/fox_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/system/system_module.h"
#include "player/player_controller.h"
#include "player/player_interaction_manager.h"
#include "props/rope_bridge.h"
#include "shell/music_manager.h"
#include "shell/required_component.h"
#include "shell/save_keys.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

namespace {
constexpr float kCameraDepth = -33.0f;
constexpr float kSequence2FadeSeconds = 0.5f;
constexpr float kFogDelay = 0.1f;
}  // namespace

void Level3CheckpointBehaviour::Describe(TypeInfo<Level3CheckpointBehaviour>& t) {
    t.Field("checkpoints", &Level3CheckpointBehaviour::checkpoints);
    t.Field("mainPlayer", &Level3CheckpointBehaviour::mainPlayer);
    t.Field("foxPlayer", &Level3CheckpointBehaviour::foxPlayer);
    t.Field("playerRagdoll", &Level3CheckpointBehaviour::playerRagdoll);
    t.Field("ragdollSpawnPos", &Level3CheckpointBehaviour::ragdollSpawnPos);
    t.Field("cameraFollow", &Level3CheckpointBehaviour::cameraFollow);
    t.Field("ropeBridge", &Level3CheckpointBehaviour::ropeBridge);
    t.Field("dustTrailForFox", &Level3CheckpointBehaviour::dustTrailForFox);
    t.Field("playerCanvas", &Level3CheckpointBehaviour::playerCanvas);
    t.Field("foxCanvas", &Level3CheckpointBehaviour::foxCanvas);
    t.Field("rollingStone", &Level3CheckpointBehaviour::rollingStone);
    t.Field("levelTitleCanvas", &Level3CheckpointBehaviour::levelTitleCanvas);
    t.Field("blizzardEffect", &Level3CheckpointBehaviour::blizzardEffect);
    t.Field("fogEffect", &Level3CheckpointBehaviour::fogEffect);
    t.Field("playerInteractionManager", &Level3CheckpointBehaviour::playerInteractionManager);
    t.Field("playerAnimator", &Level3CheckpointBehaviour::playerAnimator);
    t.Field("playerController", &Level3CheckpointBehaviour::playerController);
    t.Field("demonConvoyAnimation", &Level3CheckpointBehaviour::demonConvoyAnimation);
    t.Field("bossTrigger", &Level3CheckpointBehaviour::bossTrigger);
    t.Operation("TakeSword", &Level3CheckpointBehaviour::TakeSword);
}

void Level3CheckpointBehaviour::OnCreate() {
    // Set before the key is read, so `player` refers to the human on every path, also without a
    // key; only SwitchToFox points it elsewhere.
    player = mainPlayer;
    const PreferenceStore& preferences = System(GetGame()).Preferences();
    if (!preferences.HasKey(save_keys::kLevel3Checkpoint)) return;

    const int point = preferences.GetInt(save_keys::kLevel3Checkpoint);
    switch (point) {
        case 1:
            // Has to come before the move: in the other order the human would be placed at the
            // respawn point and the fox would stay where the scene has it.
            SwitchToFox();
            MoveToCheckpoint(1);
            PrepareFirstPuzzle();
            break;
        case 2:
            MoveToCheckpoint(2);
            PrepareDemonConvoyDeath();
            break;
        case 3:
            MoveToCheckpoint(3);
            PrepareDemonConvoyDeath();
            playerInteractionManager->PickUpSword();
            break;
        case 4:
            MoveToCheckpoint(4);
            PrepareDemonConvoyDeath();
            playerInteractionManager->PickUpSword();
            DisableRollingStone();
            break;
        case 5:
            MoveToCheckpoint(5);
            // Without fog, because LateStart would otherwise switch it on 0.1 seconds later, after
            // PrepareFinalPart has switched it off. PrepareFinalPart must also follow this call,
            // which turns the blizzard on.
            PrepareDemonConvoyDeath(false);
            DisableRollingStone();
            PrepareFinalPart();
            break;
        default:  // 0 and anything out of range: the level's opening
            levelTitleCanvas->SetActive(true);
            playerAnimator->SetTrigger("Beginning");
            // No step in this class turns the controller on again after the opening.
            playerController->SetEnabled(false);
            break;
    }
}

void Level3CheckpointBehaviour::OnFirstFrame() {
    musicManager = FindTagged<MusicManager>(GetGame(), "MusicManager");
    sequence2 = musicManager->Slot(kSequence2Slot);
    // Runs for every respawn point, although only the fox's sequence plays this slot.
    sequence2->Object().SetActive(true);
}

// The same pick-up that points 3 and 4 perform on load, registered in Describe as an operation so
// that it can be called by name.
void Level3CheckpointBehaviour::TakeSword() { playerInteractionManager->PickUpSword(); }

void Level3CheckpointBehaviour::SwitchToFox() {
    player = foxPlayer;
    mainPlayer->SetActive(false);
    foxPlayer->SetActive(true);
    RequiredComponent<FoxController>(*foxPlayer).SetEnabled(true);
    // The human's object has just been switched off together with its components, so the fox has
    // to carry the active listener.
    RequiredComponent<AudioListener>(*foxPlayer).SetEnabled(true);
    ropeBridge->BreakRopeBridge();

    dustTrailForFox->SetActive(true);
    playerCanvas->SetActive(false);
    foxCanvas->SetActive(true);
    cameraFollow->player = foxPlayer;
    cameraFollow->target = foxPlayer;
    cameraFollow->SetFoxOffset();
    StartSequence("PlaySequence2", PlaySequence2());
}

void Level3CheckpointBehaviour::MoveToCheckpoint(int checkpointID) {
    const size_t entry = static_cast<size_t>(checkpointID - 1);
    // Key 3 reads checkpoints[2]; with only two entries, 2 >= 2 refuses it and the scene stays as
    // it is.
    if (checkpointID < 1 || entry >= checkpoints.size()) {
        GetGame().Log().Write(Label() + ": no respawn point " + std::to_string(checkpointID) + " in checkpoints (" +
                              std::to_string(checkpoints.size()) + " entries)");
        return;
    }
    Transform& played = player->GetTransform();
    played.SetPosition(checkpoints[entry]->GetTransform().Position());
    const Vec3 at = played.Position();
    // Only x and y follow the played character; z is fixed. A respawn at (120, 8, 0) puts the
    // camera at (120, 8, -33).
    cameraFollow->GetTransform().SetPosition(Vec3(at.x, at.y, kCameraDepth));
}

void Level3CheckpointBehaviour::PrepareFirstPuzzle() {
    SceneObject& body =
        GetGame().Spawn(*playerRagdoll, ragdollSpawnPos->GetTransform().Position(), kIdentityRotation);
    // The spawned body may bring a listener of its own; it is switched off so that the fox's,
    // enabled in SwitchToFox, stays the one in use.
    if (AudioListener* listener = body.GetComponent<AudioListener>()) listener->SetEnabled(false);
}

void Level3CheckpointBehaviour::PrepareDemonConvoyDeath(bool withFog) {
    demonConvoyAnimation->Play();
    demonConvoyAnimation->SetNormalizedSpeed("Demon Convoy", kConvoyNormalizedSpeed);
    blizzardEffect->SetActive(true);
    // The fog goes through a sequence and so appears 0.1 seconds after the blizzard, not together
    // with it.
    if (withFog) StartSequence("LateStart", LateStart());
}

void Level3CheckpointBehaviour::DisableRollingStone() { rollingStone->SetActive(false); }

void Level3CheckpointBehaviour::PrepareFinalPart() {
    blizzardEffect->SetActive(false);
    // Switching the fog off holds only because no LateStart is waiting at this point.
    fogEffect->SetActive(false);
    // The boss died here: walking back into the arena must not raise it again,
    // nor write the fight's key over this one.
    bossTrigger->triggered = true;
}

Sequence Level3CheckpointBehaviour::PlaySequence2() {
    co_await WaitSeconds{kSequence2Delay};
    // The music manager is found before the first frame; this wait ends long after.
    sequence2->Play();
    // The fade runs as a sequence of its own, so this one ends here. Playback has already begun,
    // and the volume reaches 1 half a second later, about 44.5 seconds after the load.
    StartSequence("FadeInSequence2", TitleMusicController::StartFade(sequence2, kSequence2FadeSeconds, 1.0f));
}

Sequence Level3CheckpointBehaviour::LateStart() {
    co_await WaitSeconds{kFogDelay};
    fogEffect->SetActive(true);
}

}  // namespace lumivar
