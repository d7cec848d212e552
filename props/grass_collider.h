#pragma once

#include "platform/core/game.h"

namespace lumivar {

class Grass;
class RigidBody;

// One side trigger of a grass tuft: tells the tuft which body came in (so it
// tracks it) and keeps whether something with a body is inside. Colliders
// without a rigid body on themselves, their children or their parents (the
// ground, static triggers) are ignored.
class GrassCollider : public Behaviour {
public:
    Ref<Grass> grass;         // scene-set; the tuft this side belongs to
    bool isTriggerd = false;  // a body is inside this side

    static void Describe(TypeInfo<GrassCollider>& t);

    void OnTriggerEnter(const Collision& other) override;
    void OnTriggerLeave(const Collision& other) override;

private:
    static RigidBody* BodyOf(const Collision& other);
};

}  // namespace lumivar
