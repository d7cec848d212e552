#pragma once

#include "platform/core/component.h"

namespace lumivar {

// A post-processing profile applied to the cameras that have post-processing
// on. It holds one effect, a vignette. Its intensity takes effect only while
// overridden (as authored, or by OverrideVignetteIntensity); otherwise the
// vignette is off (0).
class PostProcessingVolume : public Behaviour {
public:
    PostProcessingVolume() = default;
    PostProcessingVolume(const PostProcessingVolume& other) = default;

    static void Describe(TypeInfo<PostProcessingVolume>& t);

    // Scene-set.
    bool overrideVignette = false;   // this profile sets the vignette intensity
    float vignetteIntensity = 0.0f;  // 0 to 1, used clamped; clips may write it raw

    // Sets the intensity (clamped to [0, 1]) and marks it overridden.
    void OverrideVignetteIntensity(float intensity);
    // The intensity in effect: the clamped value while overridden, else 0.
    float VignetteIntensity() const;
};

}  // namespace lumivar
