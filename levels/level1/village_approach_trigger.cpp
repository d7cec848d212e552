/*
 * Changes sound and camera once as the character nears the village, using the music manager found
 * on the first frame.
 */
#include "levels/level1/village_approach_trigger.h"

#include "platform/animation/animation_player.h"
#include "platform/audio/audio_source.h"
#include "shell/music_manager.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

void VillageApproachTrigger::Describe(TypeInfo<VillageApproachTrigger>& t) {
    t.Field("triggered", &VillageApproachTrigger::triggered);
}

void VillageApproachTrigger::OnFirstFrame() { musicManager = FindTagged<MusicManager>(GetGame(), "MusicManager"); }

void VillageApproachTrigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || triggered) return;

    // The trigger's own sound is optional: without an audio source the camera move and the fade
    // still happen.
    if (AudioSource* own = GetComponent<AudioSource>()) own->SetEnabled(true);
    FindTagged<AnimationPlayer>(GetGame(), "MainCamera")->Play("VillageDecreaseFOV");
    // The slot is read at the entry, not stored earlier, and fades to silence over 5 s.
    StartSequence("StartFade",
                  TitleMusicController::StartFade(musicManager->Slot(kForestThemeSlot), kForestFadeSeconds, 0.0f));
    triggered = true;
}

}  // namespace lumivar
