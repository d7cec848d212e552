#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

class HellDevil;

// The end of Level 3: when the lava meets this trigger (the character falls
// into hell), the fall sounds and, a moment later, the devil walks into the
// lava; once it has stood there five seconds it calls DisplayFinalQuote, and
// ten seconds after the quote the next scene, Level 4, loads.
class GameEndTrigger : public Behaviour {
public:
    static constexpr float kDevilDelay = 0.1f;   // seconds from the lava to the devil's walk
    static constexpr float kQuoteSeconds = 10.0f; // the quote shown before Level 4 loads

    Ref<SceneObject> finalQuote;     // scene-set; the closing quotation, inactive until shown
    Ref<HellDevil> hellDevil;        // scene-set
    Ref<AudioSource> hellFallSound;  // the own object's, fetched before the first frame

    static void Describe(TypeInfo<GameEndTrigger>& t);

    void OnFirstFrame() override;
    void OnTriggerEnter(const Collision& other) override;

    Sequence FinalMomentCountdown();
    void DisplayFinalQuote();
    Sequence LoadFinalLevel();
};

}  // namespace lumivar
