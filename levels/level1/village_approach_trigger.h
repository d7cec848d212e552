#pragma once

#include "platform/core/game.h"

namespace lumivar {

class MusicManager;

// On the way to the village gates: the forest theme fades out, the trigger's
// own sound starts (its audio source is disabled in the scene and plays as
// it is enabled) and the camera narrows. Once per scene load.
class VillageApproachTrigger : public Behaviour {
public:
    static constexpr float kForestFadeSeconds = 5.0f;

    bool triggered = false;          // the approach has played
    Ref<MusicManager> musicManager;  // found by the tag "MusicManager" before the first frame

    static void Describe(TypeInfo<VillageApproachTrigger>& t);

    void OnFirstFrame() override;
    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
