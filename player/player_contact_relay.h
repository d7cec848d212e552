#pragma once

#include "platform/core/game.h"

namespace lumivar {

class PlayerController;

// Keeps the character's contact bookkeeping running while set pieces have
// the PlayerController disabled: physics events reach only enabled
// behaviours, but a landing during a scripted fall must still make the next
// jump possible. Forwards contacts to the controller on its object only
// while that controller is disabled (enabled, it hears them itself).
// PlayerController adds one to its object on creation.
class PlayerContactRelay : public Behaviour {
public:
    static void Describe(TypeInfo<PlayerContactRelay>& t);

    void OnContactBegin(const Collision& other) override;
    void OnContactContinue(const Collision& other) override;
    void OnContactEnd(const Collision& other) override;

private:
    PlayerController* DisabledController() const;
};

}  // namespace lumivar
