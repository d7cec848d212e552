#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"
#include "platform/render/post_processing_volume.h"

namespace lumivar {

// The trailer moment of Level 3: the character walks into the blizzard, the
// weather comes on, he plays "Trailer", and the vignette jumps to full
// strength; three seconds later it starts fading, losing about a tenth of
// its strength per second, never quite gone. Every entry starts it again.
class Level3TrailerTrigger : public Behaviour {
public:
    static constexpr float kFullSeconds = 3.0f;  // at full strength before the fade
    static constexpr float kFadeRate = 0.1f;     // fraction of the way to 0 per second

    Ref<AnimationController> playerAnimator;          // scene-set; the character's, "Trailer"
    Ref<SceneObject> blizzard;                        // scene-set; weather, activated on entry
    Ref<SceneObject> fog;
    Ref<PostProcessingVolume> postProcessingVolume;   // scene-set; holds the vignette
    bool interpolate = false;                         // the fade is running
    float vignetteCurrentValue = 0.0f;                // the intensity being faded
    Ref<PostProcessingVolume> vignette;               // the volume whose vignette is faded, taken on entry

    static void Describe(TypeInfo<Level3TrailerTrigger>& t);

    void OnFrame() override;
    void OnTriggerEnter(const Collision& other) override;

    Sequence Delay();
};

}  // namespace lumivar
