/*
 * Plays a random clip from one of two lists each time an animation event asks for a step. Both
 * event methods pass their list to PlayOneOf, which plays through the audio source found before
 * the first frame.
 */
#include "creatures/girl_footstep_manager.h"

#include "player/random_clip.h"

namespace lumivar {

void GirlFootstepManager::Describe(TypeInfo<GirlFootstepManager>& t) {
    t.Custom("runSoundsGrass", &GirlFootstepManager::runSoundsGrass, ParseAudioClipList);
    t.Custom("walkSoundsGrass", &GirlFootstepManager::walkSoundsGrass, ParseAudioClipList);
    t.Operation("PlayRunFootstepSound", &GirlFootstepManager::PlayRunFootstepSound);
    t.Operation("PlayWalkFootstepSound", &GirlFootstepManager::PlayWalkFootstepSound);
}

void GirlFootstepManager::OnFirstFrame() {
    if (AudioSource* source = GetComponent<AudioSource>()) girlAudioSource = source->SelfRef<AudioSource>();
}

void GirlFootstepManager::PlayRunFootstepSound() { PlayOneOf(runSoundsGrass); }

void GirlFootstepManager::PlayWalkFootstepSound() { PlayOneOf(walkSoundsGrass); }

void GirlFootstepManager::PlayOneOf(const std::vector<AudioClip>& clips) {
    // Null when the object has no audio source, and also for an event that arrives before
    // OnFirstFrame has run.
    AudioSource* source = girlAudioSource.Get();
    if (source == nullptr) return;
    PlayRandomClip(*source, clips, GetGame().GetRandom());
}

}  // namespace lumivar
