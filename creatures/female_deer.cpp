#include "creatures/female_deer.h"

#include "platform/animation/animation_controller.h"

namespace lumivar {

void FemaleDeer::Describe(TypeInfo<FemaleDeer>& t) {
    t.Field("playerHitSound", &FemaleDeer::playerHitSound);
    t.Field("deerHitPlayer", &FemaleDeer::deerHitPlayer);
}

void FemaleDeer::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || deerHitPlayer) return;
    // The character's controller sits on his root; a collider on one of his
    // limbs still reaches it.
    AnimationController* animator = other.object->GetComponentInParent<AnimationController>();
    if (animator == nullptr) throw MissingReference("the entering character has no animation controller");
    animator->SetTrigger("DeerHit");
    playerHitSound->Play();
    deerHitPlayer = true;
}

}  // namespace lumivar
