/*
 * Crossfades the music, shows the title and changes scene after a wait. OnFirstFrame fetches the
 * music manager and the melody that OnTriggerEnter relies on, and both fades run as sequences side
 * by side.
 */
#include "levels/mine/level2_finish.h"

#include "platform/system/system_module.h"
#include "shell/music_manager.h"
#include "shell/save_keys.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

void Level2Finish::Describe(TypeInfo<Level2Finish>& t) { t.Field("level2Canvas", &Level2Finish::level2Canvas); }

void Level2Finish::OnFirstFrame() {
    musicManager = FindTagged<MusicManager>(GetGame(), "MusicManager");
    // Needs the manager found on the line above.
    lvl3melody = musicManager->Slot(kLevel3MelodySlot);
}

void Level2Finish::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player")) return;

    StartSequence("FadeOutLevel2Loop",
                  TitleMusicController::StartFade(musicManager->Slot(kLevel2LoopSlot), kFadeSeconds, 0.0f));
    StartSequence("FadeInLevel3Melody", TitleMusicController::StartFade(lvl3melody, kFadeSeconds, kMelodyVolume));
    lvl3melody->Play();

    level2Canvas->SetEnabled(true);
    level2Canvas->SetTrigger("Level 3");
    StartSequence("LoadLevel3", LoadLevel3());
}

Sequence Level2Finish::LoadLevel3() {
    co_await WaitSeconds{kTitleSeconds};
    Game& game = GetGame();
    // Written before the load, so a value left from an earlier run can't carry over into the new
    // scene.
    System(game).Preferences().SetInt(save_keys::kLevel3Checkpoint, 0);
    game.LoadScene(game.ActiveSceneIndex() + 1);
}

}  // namespace lumivar
