#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/render/particle_system.h"
#include "shell/time_scale_hold.h"

namespace lumivar {

// The way into hell breaking open: lava reaching the trigger drops the whole
// game to a twentieth of its speed for five real seconds. Each entry starts
// its own wait. The slow motion is held (time_scale_hold.h): the pause keeps
// its 0 when a wait ends, and a reload mid-wait leaves normal speed behind.
class SlowdownTrigger : public Behaviour {
public:
    static constexpr float kSlowMotion = 0.05f;
    static constexpr double kRealSeconds = 5.0;

    Ref<ParticleSystem> hellEntrance;  // scene-set; the burst
    Ref<AudioSource> hellBreakSound;   // own, taken before the first frame

    static void Describe(TypeInfo<SlowdownTrigger>& t);

    void OnFirstFrame() override;
    void OnTriggerEnter(const Collision& other) override;
    void OnDisable() override;

    // "SlowDownTime": the burst, 5 real seconds, normal speed.
    Sequence SlowDownTime();

private:
    TimeScaleHold slowMotion_;
};

}  // namespace lumivar
