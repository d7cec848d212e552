#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/types.h"
#include "platform/render/material.h"

namespace lumivar {

// An effect that emits while it plays (dust, fire, smoke). The model keeps
// whether it plays and for how long; it runs in scaled game time, so a paused
// game freezes it. Deactivating its object stops it.
class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    // A copy (spawning) takes the scene-set fields, not the playing state.
    ParticleSystem(const ParticleSystem& other);

    static void Describe(TypeInfo<ParticleSystem>& t);

    // Scene-set.
    bool playOnEnable = true;  // play whenever its object becomes active (most effects are shown to be seen)
    bool looping = true;       // emit until stopped; otherwise stop after `duration`
    float duration = 5.0f;     // seconds of game time of one emission cycle
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  // the particles' colour, kept exactly as written
    Ref<Material> material;    // optional; its colour tints the particles

    // From the beginning; ignored (one line in the debug log) on an inactive object.
    void Play();
    void Stop();
    // False once a system that does not loop has run its duration.
    bool IsPlaying() const;
    // Seconds of game time since the last Play, while playing; else 0.
    float Elapsed() const;

    // The material's colour times the system's, or its own without a (live) material.
    Color DisplayedColor() const;

    void OnLiveChanged(bool live) override;

private:
    bool playing_ = false;
    double startGameTime_ = 0.0;  // game time of the last Play
};

}  // namespace lumivar
