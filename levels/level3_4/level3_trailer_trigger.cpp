/*
 * Drives a vignette fade in two parts: entry sets everything up and starts Delay, and Delay only
 * raises the interpolate flag, after which OnFrame does the fading.
 */
#include "levels/level3_4/level3_trailer_trigger.h"

#include "platform/core/math.h"

namespace lumivar {

void Level3TrailerTrigger::Describe(TypeInfo<Level3TrailerTrigger>& t) {
    t.Field("playerAnimator", &Level3TrailerTrigger::playerAnimator);
    t.Field("blizzard", &Level3TrailerTrigger::blizzard);
    t.Field("fog", &Level3TrailerTrigger::fog);
    t.Field("postProcessingVolume", &Level3TrailerTrigger::postProcessingVolume);
    t.Field("interpolate", &Level3TrailerTrigger::interpolate);
    t.Field("vignetteCurrentValue", &Level3TrailerTrigger::vignetteCurrentValue);
}

void Level3TrailerTrigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player")) return;
    blizzard->SetActive(true);
    fog->SetActive(true);
    playerAnimator->SetTrigger("Trailer");
    vignette = postProcessingVolume;
    vignette->OverrideVignetteIntensity(1.0f);
    // Read back from the volume, so the fade starts from the intensity it reports.
    vignetteCurrentValue = vignette->VignetteIntensity();
    StartSequence("Delay", Delay());
}

void Level3TrailerTrigger::OnFrame() {
    if (!interpolate) return;
    // Lerps from the current value, so the steps shrink: with a frame of 0.02 s the factor is
    // 0.002, taking 1.0 to 0.998, then to about 0.996.
    vignetteCurrentValue = Lerp(vignetteCurrentValue, 0.0f, GetGame().GetTime().DeltaTime() * kFadeRate);
    vignette->OverrideVignetteIntensity(vignetteCurrentValue);
}

Sequence Level3TrailerTrigger::Delay() {
    co_await WaitSeconds{kFullSeconds};
    interpolate = true;
}

}  // namespace lumivar
