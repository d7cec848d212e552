#pragma once

#include "platform/core/game.h"

namespace lumivar {

class DeathManager;
class MusicManager;

// The village rake: swings whenever the character steps near it (every
// entry replays the swing); only its animation's KillPlayer event kills.
class RakeBehaviour : public Behaviour {
public:
    static constexpr float kMelodyVolume = 0.56f;
    static constexpr float kMelodyFadeSeconds = 5.0f;

    Ref<DeathManager> deathManager;  // scene-set

    static void Describe(TypeInfo<RakeBehaviour>& t);

    void OnFirstFrame() override;
    void OnTriggerEnter(const Collision& other) override;

    // The swing's animation event.
    void KillPlayer();

private:
    Ref<MusicManager> musicManager_;  // found by the tag "MusicManager" before the first frame
};

}  // namespace lumivar
