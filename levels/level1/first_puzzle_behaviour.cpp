/*
 * Runs a puzzle that starts when the character first enters its trigger. OnTriggerEnter fires the
 * puzzle's animator, changes how the camera follows and may start MoveLumivarLight, which only
 * holds moveLight up for a fixed time while OnFrame does the gliding. The other public steps are
 * registered as named operations that start sounds, animations and a music fade or stop the torch.
 * Several of them share an audio source and swap its clip, so their order decides what is heard.
 */
#include "levels/level1/first_puzzle_behaviour.h"

#include "camera_light/camera_follow.h"
#include "camera_light/lumivar_light_follow_player.h"
#include "platform/animation/animation_player.h"
#include "shell/music_manager.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

void FirstPuzzleBehaviour::Describe(TypeInfo<FirstPuzzleBehaviour>& t) {
    t.Field("deerAnimator", &FirstPuzzleBehaviour::deerAnimator);
    t.Field("femaleDeerAnimator", &FirstPuzzleBehaviour::femaleDeerAnimator);
    t.Field("torchParticle", &FirstPuzzleBehaviour::torchParticle);
    t.Field("LumivarLight", &FirstPuzzleBehaviour::LumivarLight);
    t.Field("LL_1", &FirstPuzzleBehaviour::LL_1);
    t.Field("bridgeAudioSource", &FirstPuzzleBehaviour::bridgeAudioSource);
    t.Field("burnBranchSoundSource", &FirstPuzzleBehaviour::burnBranchSoundSource);
    t.Field("breakingBranchSoundSource", &FirstPuzzleBehaviour::breakingBranchSoundSource);
    t.Field("treeSoundSource", &FirstPuzzleBehaviour::treeSoundSource);
    t.Field("rootSoundSource", &FirstPuzzleBehaviour::rootSoundSource);
    t.Custom("branchBreakSound", &FirstPuzzleBehaviour::branchBreakSound, ParseAudioClip);
    t.Custom("treeFallSound", &FirstPuzzleBehaviour::treeFallSound, ParseAudioClip);
    t.Custom("treeCreakSound", &FirstPuzzleBehaviour::treeCreakSound, ParseAudioClip);
    t.Custom("bridgeDragSound", &FirstPuzzleBehaviour::bridgeDragSound, ParseAudioClip);
    t.Field("puzzleAnimator", &FirstPuzzleBehaviour::puzzleAnimator);
    t.Field("musicManager", &FirstPuzzleBehaviour::musicManager);
    t.Field("t", &FirstPuzzleBehaviour::t);
    t.Field("timeToReachLL", &FirstPuzzleBehaviour::timeToReachLL);
    t.Field("hasHappened", &FirstPuzzleBehaviour::hasHappened);
    t.Field("moveLight", &FirstPuzzleBehaviour::moveLight);
    t.Operation("DeerDeath", &FirstPuzzleBehaviour::DeerDeath);
    t.Operation("TurnOffTorch", &FirstPuzzleBehaviour::TurnOffTorch);
    t.Operation("IncreaseCameraFOV", &FirstPuzzleBehaviour::IncreaseCameraFOV);
    t.Operation("DeerIdle", &FirstPuzzleBehaviour::DeerIdle);
    t.Operation("PlayInitialCreakSound", &FirstPuzzleBehaviour::PlayInitialCreakSound);
    t.Operation("PlayInitialBranchCreakSound", &FirstPuzzleBehaviour::PlayInitialBranchCreakSound);
    t.Operation("PlayBranchBreakSound", &FirstPuzzleBehaviour::PlayBranchBreakSound);
    t.Operation("PlayTreeCreakSound", &FirstPuzzleBehaviour::PlayTreeCreakSound);
    t.Operation("PlayTreeFallSound", &FirstPuzzleBehaviour::PlayTreeFallSound);
    t.Operation("PlayRootBreakSound", &FirstPuzzleBehaviour::PlayRootBreakSound);
}

// The own controller is fetched on creation: the entry trigger can fire in
// the first physics step, before any first frame.
void FirstPuzzleBehaviour::OnCreate() {
    if (AnimationController* animator = GetComponent<AnimationController>())
        puzzleAnimator = animator->SelfRef<AnimationController>();
}

// DeerDeath takes the forest theme from musicManager, so it relies on this lookup having run.
void FirstPuzzleBehaviour::OnFirstFrame() { musicManager = FindTagged<MusicManager>(GetGame(), "MusicManager"); }

void FirstPuzzleBehaviour::OnTriggerEnter(const Collision& other) {
    // hasHappened is also a described field, so a scene that sets it keeps the puzzle from
    // starting at all.
    if (!other.CompareTag("Player") || hasHappened) return;

    puzzleAnimator->SetTrigger("Impact");
    const Ref<CameraFollow> follow = FindTagged<CameraFollow>(GetGame(), "MainCamera");
    // Both camera settings stay in force after the puzzle; nothing in this class puts the old ones
    // back.
    follow->smoothTime = kCameraSmoothTime;
    follow->cameraOffset = kCameraOffset;
    hasHappened = true;

    // A scene started at a later checkpoint has placed the light already.
    if (LumivarLightFollowPlayer::lumivarLightCheckpoint(GetGame()) == LumivarLightFollowPlayer::kNoWaypoint)
        StartSequence("MoveLumivarLight", MoveLumivarLight());
}

Sequence FirstPuzzleBehaviour::MoveLumivarLight() {
    moveLight = true;
    // This writes the same checkpoint that OnTriggerEnter has just tested. It comes before the
    // wait, so the checkpoint is recorded as the glide starts, not when it ends.
    LumivarLightFollowPlayer::lumivarLightCheckpoint(GetGame()) = 0;
    co_await WaitSeconds{LightGlide::kSeconds};
    moveLight = false;
}

void FirstPuzzleBehaviour::OnFrame() {
    // Once the sequence lowers moveLight, this class no longer moves the light.
    if (moveLight) LightGlide::Step(*LumivarLight, *LL_1, t, timeToReachLL, GetGame().GetTime().DeltaTime());
}

void FirstPuzzleBehaviour::DeerDeath() {
    deerAnimator->SetTrigger("Death");
    // The fade runs as its own sequence beside the death animation, so this call does not wait for
    // the music.
    StartSequence("FadeForestTheme", TitleMusicController::StartFade(musicManager->Slot(kForestThemeSlot),
                                                                     kMusicFadeSeconds, kForestThemeVolume));
}

void FirstPuzzleBehaviour::TurnOffTorch() { torchParticle->Stop(); }

void FirstPuzzleBehaviour::IncreaseCameraFOV() {
    FindTagged<AnimationPlayer>(GetGame(), "MainCamera")->Play("Puzzle1IncreaseFOV");
    breakingBranchSoundSource->Play();
    // Plays the clip the source holds at this moment, which is the scene's own only if neither
    // PlayTreeCreakSound nor PlayTreeFallSound has run, since both replace it.
    treeSoundSource->Play();
}

void FirstPuzzleBehaviour::DeerIdle() { femaleDeerAnimator->SetTrigger("Stay"); }

// Belongs before PlayTreeCreakSound, which leaves the bridge's drag sound in this source.
void FirstPuzzleBehaviour::PlayInitialCreakSound() { bridgeAudioSource->Play(); }

// Called after PlayBranchBreakSound, this would play the break again, because that method replaces
// the clip.
void FirstPuzzleBehaviour::PlayInitialBranchCreakSound() { burnBranchSoundSource->Play(); }

void FirstPuzzleBehaviour::PlayBranchBreakSound() {
    burnBranchSoundSource->SetClip(branchBreakSound);
    burnBranchSoundSource->Play();
}

// Starts the creak and the bridge's drag together, on two sources so that neither takes the
// other's place.
void FirstPuzzleBehaviour::PlayTreeCreakSound() {
    treeSoundSource->SetClip(treeCreakSound);
    treeSoundSource->Play();
    bridgeAudioSource->SetClip(bridgeDragSound);
    bridgeAudioSource->Play();
}

void FirstPuzzleBehaviour::PlayTreeFallSound() {
    // The volume stays on the source, so a creak played through it afterwards would have this
    // level too.
    treeSoundSource->SetVolume(kTreeFallVolume);
    treeSoundSource->SetClip(treeFallSound);
    treeSoundSource->Play();
}

void FirstPuzzleBehaviour::PlayRootBreakSound() { rootSoundSource->Play(); }

}  // namespace lumivar
