#pragma once

#include "platform/core/game.h"

namespace lumivar {

// Releases a trap at the first character or boar that walks in; once.
class TrapTrigger : public Behaviour {
public:
    Ref<SceneObject> trap;  // scene-set; the object with the TrapBehaviour

    static void Describe(TypeInfo<TrapTrigger>& t);

    void OnTriggerEnter(const Collision& other) override;

    bool Activated() const { return trapActivated; }

private:
    bool trapActivated = false;  // the trap has been released
};

}  // namespace lumivar
