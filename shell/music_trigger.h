#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// Plays a one-shot music cue the first time the fox runs into its trigger.
class MusicTrigger : public Behaviour {
public:
    static void Describe(TypeInfo<MusicTrigger>& t);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnTriggerEnter(const Collision& other) override;

private:
    Ref<AudioSource> audioSource;  // the own source, looked up on creation
    bool audioTriggered = false;   // the cue has played this scene load
};

}  // namespace lumivar
