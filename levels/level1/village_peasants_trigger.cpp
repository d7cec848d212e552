#include "levels/level1/village_peasants_trigger.h"

#include "platform/audio/audio_source.h"

namespace lumivar {

void VillagePeasantsTrigger::Describe(TypeInfo<VillagePeasantsTrigger>& t) {
    t.Field("smallGirlAnimator", &VillagePeasantsTrigger::smallGirlAnimator);
    t.Operation("StopGirl", &VillagePeasantsTrigger::StopGirl);
}

void VillagePeasantsTrigger::StopGirl() { smallGirlAnimator->SetTrigger("StopAndPoint"); }

void HayseedSoundManager::Describe(TypeInfo<HayseedSoundManager>& t) {
    t.Operation("StopPlayingDiggingSound", &HayseedSoundManager::StopPlayingDiggingSound);
}

void HayseedSoundManager::StopPlayingDiggingSound() {
    if (AudioSource* own = GetComponent<AudioSource>()) own->Stop();
}

}  // namespace lumivar
