/*
 * Silences the digging by stopping the object's own audio source, and does nothing when the object
 * carries no such component.
 */
#include "levels/level1/hayseed_sound_manager.h"

#include "platform/audio/audio_source.h"

namespace lumivar {

void HayseedSoundManager::Describe(TypeInfo<HayseedSoundManager>& t) {
    t.Operation("StopPlayingDiggingSound", &HayseedSoundManager::StopPlayingDiggingSound);
}

void HayseedSoundManager::StopPlayingDiggingSound() {
    if (AudioSource* own = GetComponent<AudioSource>()) own->Stop();
}

}  // namespace lumivar
