#include "levels/level3_4/end_trigger.h"

#include "platform/system/system_module.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

namespace {
constexpr int kMenuScene = 0;
}  // namespace

void EndTrigger::Describe(TypeInfo<EndTrigger>& t) {
    t.Field("girlAnimator", &EndTrigger::girlAnimator);
    t.Field("UIAnimator", &EndTrigger::UIAnimator);
    t.Field("girlController", &EndTrigger::girlController);
    t.Field("cameraAnimation", &EndTrigger::cameraAnimation);
    t.Field("lumivarLight", &EndTrigger::lumivarLight);
    t.Field("playerCanvas", &EndTrigger::playerCanvas);
}

void EndTrigger::OnFirstFrame() {
    Game& game = GetGame();
    checkpointManager = FindTagged<CheckpointManager>(game, "CheckpointManager");
    musicManager = FindTagged<MusicManager>(game, "MusicManager");
    lvl4melody = musicManager->Slot(kLevel4MelodySlot);
    finalMelody = musicManager->Slot(kFinalMelodySlot);
    // Started before its fade, which changes only the volume.
    lvl4melody->Play();
    StartSequence("FadeInLevel4Melody", TitleMusicController::StartFade(lvl4melody, kMusicFadeSeconds, 1.0f));
}

void EndTrigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player")) return;
    girlAnimator->SetTrigger("Crouch");
    girlController->SetEnabled(false);
    // The ending takes her controls away: none is left on the screen to press.
    if (playerCanvas) playerCanvas->SetActive(false);
    cameraAnimation->Play("Level 4 Move In");
    StartSequence("EnableLight", EnableLight());

    finalMelody->Play();
    StartSequence("FadeOutLevel4Melody", TitleMusicController::StartFade(lvl4melody, kMusicFadeSeconds, 0.0f));
    StartSequence("FadeInFinalMelody", TitleMusicController::StartFade(finalMelody, kMusicFadeSeconds, 1.0f));
}

Sequence EndTrigger::EnableLight() {
    // The same wait is used three times, before the light, the fade-in and the menu, so the scene
    // change comes 3 × kStepSeconds after the entry.
    co_await WaitSeconds{kStepSeconds};
    lumivarLight->SetActive(true);
    co_await WaitSeconds{kStepSeconds};
    UIAnimator->SetTrigger("Fade In");
    co_await WaitSeconds{kStepSeconds};

    Game& game = GetGame();
    // Time scale, checkpoint state and cursor are all set before the load, so the menu starts at
    // normal speed with the cursor visible, whatever they were during play.
    game.SetTimeScale(1.0f);
    checkpointManager->checkpointState = 0;
    System(game).GetDisplay().SetCursorVisible(true);
    game.LoadScene(kMenuScene);
}

}  // namespace lumivar
