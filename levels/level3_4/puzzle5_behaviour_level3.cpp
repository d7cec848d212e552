/*
 * Starts the stone and the camera clip together on the first "Player" entry; triggered then turns
 * later entries away, and as a described field it can also be preset.
 */
#include "levels/level3_4/puzzle5_behaviour_level3.h"

namespace lumivar {

void Puzzle5BehaviourLevel3::Describe(TypeInfo<Puzzle5BehaviourLevel3>& t) {
    t.Field("rollingStone", &Puzzle5BehaviourLevel3::rollingStone);
    t.Field("cameraAnimation", &Puzzle5BehaviourLevel3::cameraAnimation);
    t.Field("triggered", &Puzzle5BehaviourLevel3::triggered);
}

void Puzzle5BehaviourLevel3::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || triggered) return;
    rollingStone->EnableRollingStone();
    cameraAnimation->Play("Puzzle 5 Increase FOV");
    triggered = true;
}

}  // namespace lumivar
