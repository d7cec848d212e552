#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

class DeathManager;
class MusicManager;

// The character's own reaction to "Death"-tagged objects: the fight loop
// falls silent at once and the character dies 0.02 s later.
class PlayerDeathManager : public Behaviour {
public:
    static constexpr float kDeathDelaySeconds = 0.02f;

    Ref<DeathManager> deathManager;  // scene-set
    Ref<MusicManager> musicManager;  // found by the tag "MusicManager" before the first frame
    Ref<AudioSource> fightLoop;      // music slot 11, taken before the first frame

    static void Describe(TypeInfo<PlayerDeathManager>& t);

    void OnFirstFrame() override;
    void OnTriggerEnter(const Collision& other) override;
    void OnContactBegin(const Collision& other) override;

    // The sequence "Die": waits 0.02 s of scaled time, then OnDeath.
    Sequence Die();

private:
    void TouchedDeath();
};

}  // namespace lumivar
