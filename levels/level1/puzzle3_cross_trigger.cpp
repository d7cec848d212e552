#include "levels/level1/puzzle3_cross_trigger.h"

#include "levels/level1/puzzle3_behaviour.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "player/death_manager.h"

namespace lumivar {

void Puzzle3CrossTrigger::Describe(TypeInfo<Puzzle3CrossTrigger>& t) {
    t.Field("deathManager", &Puzzle3CrossTrigger::deathManager);
    t.Field("puzzle3", &Puzzle3CrossTrigger::puzzle3);
    t.Field("godRay", &Puzzle3CrossTrigger::godRay);
    t.Field("playerBerry", &Puzzle3CrossTrigger::playerBerry);
}

void Puzzle3CrossTrigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player")) return;
    // The count is tested first, so with 4 bats the berry drops whatever the checkpoint says. With
    // 3, the touch kills before the checkpoint and does nothing after it.
    if (puzzle3->batsOnCrossCount >= Puzzle3Behaviour::kBatsToSolve) {
        DropBerry();
    } else if (!checkpointReached(GetGame())) {
        godRay->color = kDeadlyRay;
        deathManager->OnDeath();
    }
}

void Puzzle3CrossTrigger::DropBerry() {
    if (!playerBerry->ActiveInHierarchy()) return;
    playerBerry->GetTransform().SetParent(nullptr, true);
    RigidBody* body = playerBerry->GetComponent<RigidBody>();
    if (body == nullptr) throw MissingReference("the berry has no rigid body");
    body->SetBodyType(BodyType::Dynamic);
    // Carried, the berry touches nothing; falling, it must land on the ground.
    std::vector<Collider*> colliders;
    playerBerry->GetComponents(colliders);
    for (Collider* collider : colliders) collider->SetEnabled(true);
}

}  // namespace lumivar
