#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// The village hatch from which the pliers drop: the girl's animation opens
// and closes the hatch and lands the pliers, each with its sound.
class FallingPliers : public Behaviour {
public:
    Ref<SceneObject> pliersEffect;     // scene-set; shown as the pliers land
    Ref<AudioSource> pliersFallSound;  // scene-set
    Ref<AudioSource> hatchOpenSound;   // scene-set
    Ref<AudioSource> hatchCloseSound;  // scene-set

    static void Describe(TypeInfo<FallingPliers>& t);

    // Animation events.
    void PliersFallOnGround();
    void GirlOpenHatch();
    void GirlCloseHatch();
};

}  // namespace lumivar
