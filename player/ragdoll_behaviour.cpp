/*
 * Answers a trigger tagged "Ice" with sound and splash; other tags are ignored, and a further
 * entry plays the sound again.
 */
#include "player/ragdoll_behaviour.h"

namespace lumivar {

void RagdollBehaviour::Describe(TypeInfo<RagdollBehaviour>& t) {
    t.Field("landSound", &RagdollBehaviour::landSound);
    t.Field("waterSplash", &RagdollBehaviour::waterSplash);
}

void RagdollBehaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Ice")) return;
    landSound->Play();
    waterSplash->SetActive(true);
}

}  // namespace lumivar
