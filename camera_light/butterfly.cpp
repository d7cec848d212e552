/*
 * A death passes between two behaviours: KillButterfly on the holder enables the butterfly's
 * script, and that script's first frame then swaps the colliders, lights the fire and schedules
 * the removal.
 */
#include "camera_light/butterfly.h"

#include "platform/animation/animation_controller.h"

namespace lumivar {

void Butterfly::Describe(TypeInfo<Butterfly>& t) {
    t.Field("triggerCollider", &Butterfly::triggerCollider);
    t.Field("circleCollider", &Butterfly::circleCollider);
    t.Field("fire", &Butterfly::fire);
}

void Butterfly::OnFirstFrame() {
    // The body is optional here, while both colliders and the fire are used unconditionally and
    // must be set in the scene.
    if (RigidBody* body = GetComponent<RigidBody>()) body->SetBodyType(BodyType::Dynamic);
    triggerCollider->SetEnabled(false);
    circleCollider->SetEnabled(true);
    fire->SetActive(true);
    GetGame().Destroy(Object(), kBurnSeconds);
}

void ButterflyDieBehaviour::Describe(TypeInfo<ButterflyDieBehaviour>& t) {
    t.Field("butterfly", &ButterflyDieBehaviour::butterfly);
    t.Field("butterflyScript", &ButterflyDieBehaviour::butterflyScript);
    t.Field("butterflyRB2D", &ButterflyDieBehaviour::butterflyRB2D);
    t.Operation("KillButterfly", &ButterflyDieBehaviour::KillButterfly);
}

void ButterflyDieBehaviour::KillButterfly() {
    // The holder's own animation, if it has one, is stopped before the butterfly leaves the
    // hierarchy.
    if (AnimationController* own = GetComponent<AnimationController>()) own->SetEnabled(false);
    butterflyScript->SetEnabled(true);
    butterfly->GetTransform().SetParent(nullptr, true);
}

}  // namespace lumivar
