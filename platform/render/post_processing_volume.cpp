/*
 * Switches the vignette override on and works out the intensity in effect.
 */
#include "platform/render/post_processing_volume.h"

#include "platform/core/math.h"

namespace lumivar {

void PostProcessingVolume::Describe(TypeInfo<PostProcessingVolume>& t) {
    t.Field("overrideVignette", &PostProcessingVolume::overrideVignette);
    t.Field("vignetteIntensity", &PostProcessingVolume::vignetteIntensity);
    t.Operation("OverrideVignetteIntensity", &PostProcessingVolume::OverrideVignetteIntensity);
}

void PostProcessingVolume::OverrideVignetteIntensity(float intensity) {
    overrideVignette = true;
    vignetteIntensity = Clamp01(intensity);
}

float PostProcessingVolume::VignetteIntensity() const {
    // Clamped again on reading because a direct write to the field bypasses the setter: a raw 1.5
    // reads as 1.
    return overrideVignette ? Clamp01(vignetteIntensity) : 0.0f;
}

}  // namespace lumivar
