/*
 * Starts one sequence on the first frame, which waits and then swaps the flash for the fire's
 * sound.
 */
#include "player/torch_pick_up_effect_resolver.h"

namespace lumivar {

void TorchPickUpEffectResolver::Describe(TypeInfo<TorchPickUpEffectResolver>& t) {
    t.Field("fireAudio", &TorchPickUpEffectResolver::fireAudio);
}

void TorchPickUpEffectResolver::OnFirstFrame() { StartSequence("DisableTorch", DisableTorch()); }

Sequence TorchPickUpEffectResolver::DisableTorch() {
    co_await WaitSeconds{kFlashSeconds};
    fireAudio->SetEnabled(true);
    // Comes last because it switches off this sequence's own object.
    Object().SetActive(false);
}

}  // namespace lumivar
