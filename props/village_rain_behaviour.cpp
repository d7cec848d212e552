/*
 * Offers three separate steps of a weather change as operations registered by name, so the caller
 * decides their order and timing. Thunder plays from a scene-set source, while the rain plays from
 * the object's own.
 */
#include "props/village_rain_behaviour.h"

namespace lumivar {

void VillageRainBehaviour::Describe(TypeInfo<VillageRainBehaviour>& t) {
    t.Field("thunderAudio", &VillageRainBehaviour::thunderAudio);
    t.Field("rain1", &VillageRainBehaviour::rain1);
    t.Field("rain2", &VillageRainBehaviour::rain2);
    t.Field("ground", &VillageRainBehaviour::ground);
    t.Operation("PlayThunderSound", &VillageRainBehaviour::PlayThunderSound);
    t.Operation("StartRaining", &VillageRainBehaviour::StartRaining);
    t.Operation("SetNewFootstepSound", &VillageRainBehaviour::SetNewFootstepSound);
}

void VillageRainBehaviour::OnFirstFrame() {
    if (AudioSource* own = GetComponent<AudioSource>()) audioSource_ = own->SelfRef<AudioSource>();
}

void VillageRainBehaviour::PlayThunderSound() { thunderAudio->Play(); }

void VillageRainBehaviour::StartRaining() {
    rain1->SetActive(true);
    rain2->SetActive(true);
    // Depends on OnFirstFrame having filled audioSource_, so this step belongs after the first
    // frame.
    audioSource_->Play();
}

void VillageRainBehaviour::SetNewFootstepSound() { ground->SetTag("Rainy"); }

}  // namespace lumivar
