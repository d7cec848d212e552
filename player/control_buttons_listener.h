#pragma once

#include "platform/core/game.h"
#include "platform/ui/button.h"

namespace lumivar {

// Diagnostics only: logs clicks of the two movement buttons.
class ControlButtonsListener : public Behaviour {
public:
    Ref<Button> leftButton;   // scene-set
    Ref<Button> rightButton;  // scene-set

    static void Describe(TypeInfo<ControlButtonsListener>& t);

    void OnFirstFrame() override;
};

}  // namespace lumivar
