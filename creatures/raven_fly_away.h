#pragma once

#include "platform/animation/animation_player.h"
#include "platform/animation/content_path.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// A single raven that the opening descent sends off: it plays its flight
// clip and flies along its own local y and z axes for good.
class RavenFlyAway : public Behaviour {
public:
    static inline const Vec3 kVelocity{0.0f, 6.0f, 3.0f};  // local units per second

    ContentFileRef flyingAnimation;     // scene-set; the flight clip
    Ref<AnimationPlayer> ravenAnimation;  // the object's own legacy animation
    Ref<AudioSource> audioRaven;          // the object's own audio source
    bool canFly = false;                  // flying

    static void Describe(TypeInfo<RavenFlyAway>& t);

    void OnCreate() override;
    void OnFrame() override;

    // Called by the opening's second branch break.
    void FlyAway();
};

}  // namespace lumivar
