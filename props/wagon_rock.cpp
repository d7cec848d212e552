/*
 * Switches off the rock's own AnimationPlayer through an operation registered by name; without
 * such a component the call does nothing.
 */
#include "props/wagon_rock.h"

#include "platform/animation/animation_player.h"

namespace lumivar {

void WagonRock::Describe(TypeInfo<WagonRock>& t) { t.Operation("MakeRockInteractive", &WagonRock::MakeRockInteractive); }

void WagonRock::MakeRockInteractive() {
    if (AnimationPlayer* animation = GetComponent<AnimationPlayer>()) animation->SetEnabled(false);
}

}  // namespace lumivar
