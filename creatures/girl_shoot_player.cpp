/*
 * Shoots the character once when he enters the trigger, then kills him after a short wait and
 * changes the music. OnTriggerEnter makes the checks and starts KillPlayer, which does the rest.
 * Both music references come from OnFirstFrame, so the sequence relies on that having run.
 */
#include "creatures/girl_shoot_player.h"

#include "levels/level1/puzzle6_girl_behaviour.h"
#include "player/death_manager.h"
#include "shell/music_manager.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

void GirlShootPlayer::Describe(TypeInfo<GirlShootPlayer>& t) {
    t.Field("girlAnimator", &GirlShootPlayer::girlAnimator);
    t.Field("puzzle6GirlBehaviour", &GirlShootPlayer::puzzle6GirlBehaviour);
    t.Field("deathManager", &GirlShootPlayer::deathManager);
    t.Field("shootSound", &GirlShootPlayer::shootSound);
}

void GirlShootPlayer::OnFirstFrame() {
    musicManager = FindTagged<MusicManager>(GetGame(), "MusicManager");
    level1melody = musicManager->Slot(kLevel1MelodySlot);
}

void GirlShootPlayer::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || shot_ || !puzzle6GirlBehaviour->canShootPlayer) return;
    shot_ = true;
    girlAnimator->SetTrigger("Shoot");
    shootSound->Play();
    StartSequence("KillPlayer", KillPlayer());
}

Sequence GirlShootPlayer::KillPlayer() {
    co_await WaitSeconds{kShotSeconds};
    deathManager->OnDeathByArrow();
    const MusicManager& music = *musicManager;
    // The fades are separate sequences and overlap: the creature theme goes to 0 in 1 s, while the
    // others take 5 s to reach 0.15 and 0.56.
    StartSequence("StartFade", TitleMusicController::StartFade(music.Slot(kHellCreatureThemeSlot), 1.0f, 0.0f));
    StartSequence("StartFade", TitleMusicController::StartFade(music.Slot(kBackgroundLayerSlot), 5.0f, 0.15f));
    StartSequence("StartFade", TitleMusicController::StartFade(music.Slot(kLevel1MelodySlot), 5.0f, 0.56f));
    level1melody->Play();
}

}  // namespace lumivar
