#include "props/bridge_rest.h"

#include <cmath>

namespace lumivar {

void BridgeRest::Describe(TypeInfo<BridgeRest>& t) { t.Field("planks", &BridgeRest::planks); }

void BridgeRest::OnFirstFrame() {
    bodies_.clear();
    for (const Ref<SceneObject>& plank : planks) {
        RigidBody* body = plank->GetComponent<RigidBody>();
        if (body == nullptr) throw MissingReference("plank '" + plank->Name() + "' has no RigidBody");
        bodies_.push_back(body->SelfRef<RigidBody>());
    }
}

void BridgeRest::OnPhysicsStep() {
    bool anyAwake = false;
    bool still = true;
    for (const Ref<RigidBody>& body : bodies_) {
        if (!body->IsAwake()) continue;
        anyAwake = true;
        still = still && glm::length(body->Velocity()) < kRestSpeed && std::abs(body->AngularVelocity()) < kRestSpin;
    }
    if (!anyAwake || !still) {
        stillFor_ = 0.0;
        return;
    }
    stillFor_ += GetGame().GetTime().DeltaTime();
    if (stillFor_ < kRestSeconds) return;
    for (const Ref<RigidBody>& body : bodies_) body->PutToSleep();
    stillFor_ = 0.0;
}

}  // namespace lumivar
