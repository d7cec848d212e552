/*
 * Plays one randomly picked running sound per call, cutting off whatever the source was playing;
 * the object's own audio source replaces the scene-set one when it exists.
 */
#include "creatures/boar_footsteps_manager.h"

#include "creatures/sound_list.h"

namespace lumivar {

void BoarFootstepsManager::Describe(TypeInfo<BoarFootstepsManager>& t) {
    t.Field("boarAudioSource", &BoarFootstepsManager::boarAudioSource);
    t.Custom("runSoundsGrass", &BoarFootstepsManager::runSoundsGrass, ParseAudioClipList);
    t.Operation("PlayRunFootstepSound", &BoarFootstepsManager::PlayRunFootstepSound);
}

void BoarFootstepsManager::OnFirstFrame() {
    if (AudioSource* source = GetComponent<AudioSource>()) boarAudioSource = source->SelfRef<AudioSource>();
}

void BoarFootstepsManager::PlayRunFootstepSound() {
    if (runSoundsGrass.empty()) return;
    const int count = static_cast<int>(runSoundsGrass.size());
    // The result is used as an index unadjusted, so this relies on Range leaving out count: five
    // clips need 0 to 4.
    const size_t index = static_cast<size_t>(GetGame().GetRandom().Range(0, count));
    boarAudioSource->Stop();
    PlayListedSound(*this, *boarAudioSource, runSoundsGrass, index, "runSoundsGrass");
}

}  // namespace lumivar
