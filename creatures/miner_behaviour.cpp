/*
 * Starts the click and the glow's hum together from one animation event, so both sources must be
 * set by then.
 */
#include "creatures/miner_behaviour.h"

namespace lumivar {

void MinerBehaviour::Describe(TypeInfo<MinerBehaviour>& t) {
    t.Field("flashlightSound", &MinerBehaviour::flashlightSound);
    t.Field("luminiscentSound", &MinerBehaviour::luminiscentSound);
    t.Operation("PlayFlashlightSound", &MinerBehaviour::PlayFlashlightSound);
}

void MinerBehaviour::PlayFlashlightSound() {
    flashlightSound->Play();
    luminiscentSound->Play();
}

}  // namespace lumivar
