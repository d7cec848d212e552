#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/render/particle_system.h"

namespace lumivar {

class WagonController;

// The log bridge that gives way under the mine wagon: from here on physics
// alone moves the wagon, and 4.5 s later the character's controls replace
// the wagon's on screen. No once-only flag: the wagon is no longer driven
// after the first entry.
class LogBridgeBehaviour : public Behaviour {
public:
    Ref<SceneObject> wagonCanvas;            // the wagon's on-screen controls, hidden at the end
    Ref<SceneObject> playerCanvas;           // the character's on-screen controls, shown at the end
    Ref<WagonController> wagonController;
    Ref<ParticleSystem> wagonSmoke;
    Ref<AudioSource> woodBreak;              // at the entry
    Ref<AudioSource> wagonSlide;             // 0.8 s after it
    Ref<AudioSource> wagonImpact;            // 0.8 s
    Ref<AudioSource> wagonSlideFromCliff;    // 2.3 s
    Ref<AudioSource> wagonFall;              // 3.5 s
    Ref<AudioSource> playerFall;             // 4.5 s, with the swap of the controls

    static void Describe(TypeInfo<LogBridgeBehaviour>& t);

    void OnTriggerEnter(const Collision& other) override;

    // "StopWagonSmoke": the sounds of the slide and the fall, then the controls swap.
    Sequence StopWagonSmoke();
};

}  // namespace lumivar
