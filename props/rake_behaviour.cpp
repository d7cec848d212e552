/*
 * Splits a rake hit into two stages: a trigger entry by the player only starts the animation, and
 * the animation later calls KillPlayer by its registered name, which brings in the melody and
 * reports the death.
 */
#include "props/rake_behaviour.h"

#include "platform/animation/animation_player.h"
#include "player/death_manager.h"
#include "shell/music_manager.h"
#include "shell/required_component.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

void RakeBehaviour::Describe(TypeInfo<RakeBehaviour>& t) {
    t.Field("deathManager", &RakeBehaviour::deathManager);
    t.Operation("KillPlayer", &RakeBehaviour::KillPlayer);
}

void RakeBehaviour::OnFirstFrame() { musicManager_ = FindTagged<MusicManager>(GetGame(), "MusicManager"); }

void RakeBehaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player")) return;
    RequiredComponent<AnimationPlayer>(Object()).Play();
}

// The melody is started first, then faded to volume 0.56 over 5 seconds while the death proceeds.
void RakeBehaviour::KillPlayer() {
    const Ref<AudioSource>& melody = musicManager_->Slot(kLevel1MelodySlot);
    melody->Play();
    StartSequence("StartFade", TitleMusicController::StartFade(melody, kMelodyFadeSeconds, kMelodyVolume));
    deathManager->OnDeath();
}

}  // namespace lumivar
