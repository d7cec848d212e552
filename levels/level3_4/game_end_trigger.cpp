/*
 * Closes the level in two timed stages. Contact with an object tagged "Lava" plays the fall sound
 * and starts a short wait that ends by setting hellDevil moving. DisplayFinalQuote, exposed as an
 * operation, opens the second stage, whose wait ends in the scene change.
 */
#include "levels/level3_4/game_end_trigger.h"

#include "creatures/hell_devil.h"

namespace lumivar {

void GameEndTrigger::Describe(TypeInfo<GameEndTrigger>& t) {
    t.Field("finalQuote", &GameEndTrigger::finalQuote);
    t.Field("hellDevil", &GameEndTrigger::hellDevil);
    t.Operation("DisplayFinalQuote", &GameEndTrigger::DisplayFinalQuote);
}

void GameEndTrigger::OnFirstFrame() {
    if (AudioSource* sound = GetComponent<AudioSource>()) hellFallSound = sound->SelfRef<AudioSource>();
}

void GameEndTrigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Lava")) return;
    StartSequence("FinalMomentCountdown", FinalMomentCountdown());
    hellFallSound->Play();
}

Sequence GameEndTrigger::FinalMomentCountdown() {
    co_await WaitSeconds{kDevilDelay};
    hellDevil->MoveDemon();
}

void GameEndTrigger::DisplayFinalQuote() {
    finalQuote->SetActive(true);
    StartSequence("LoadFinalLevel", LoadFinalLevel());
}

Sequence GameEndTrigger::LoadFinalLevel() {
    co_await WaitSeconds{kQuoteSeconds};
    Game& game = GetGame();
    // The scene order decides what follows: from index 3 this loads index 4.
    game.LoadScene(game.ActiveSceneIndex() + 1);
}

}  // namespace lumivar
