#include "props/grass_collider.h"

#include "platform/physics/rigid_body.h"
#include "props/grass.h"

namespace lumivar {

void GrassCollider::Describe(TypeInfo<GrassCollider>& t) {
    t.Field("grass", &GrassCollider::grass);
    t.Field("isTriggerd", &GrassCollider::isTriggerd);
}

RigidBody* GrassCollider::BodyOf(const Collision& other) {
    SceneObject* object = other.object.Get();
    if (object == nullptr) return nullptr;
    if (RigidBody* below = object->GetComponentInChildren<RigidBody>()) return below;
    return object->GetComponentInParent<RigidBody>();
}

void GrassCollider::OnTriggerEnter(const Collision& other) {
    RigidBody* body = BodyOf(other);
    if (body == nullptr) return;
    // The check's first step runs inside this call, before the flag is set,
    // so the bend starts one frame after the entry at the earliest.
    grass->CheckCollisions(body->SelfRef<RigidBody>());
    isTriggerd = true;
}

void GrassCollider::OnTriggerLeave(const Collision& other) {
    if (BodyOf(other) == nullptr) return;
    grass->StopCheckCollisions();
    isTriggerd = false;
}

}  // namespace lumivar
