#pragma once

#include "platform/core/game.h"
#include "player/look_at_behaviours.h"

namespace lumivar {

// At the pickaxe: while the character stays inside, his head and hands look
// and reach toward it; half a second after he leaves they stop.
class PickaxeLookTrigger : public Behaviour {
public:
    static constexpr float kKeepLookingSeconds = 0.5f;

    Ref<PlayerReachObjectBehaviour> neckReachObjectBehaviour;  // scene-set
    Ref<PlayerHandReachObjectBehaviour> upperHand;             // scene-set; offset (5, 0, 0) while looking
    Ref<PlayerHandReachObjectBehaviour> lowerHand;             // scene-set; offset (0, -10, 0) while looking

    static void Describe(TypeInfo<PickaxeLookTrigger>& t);

    void OnTriggerStay(const Collision& other) override;
    void OnTriggerLeave(const Collision& other) override;

    Sequence CountDisableLooking();
};

}  // namespace lumivar
