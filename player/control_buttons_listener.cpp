/*
 * Writes a log line for each click on either movement button.
 */
#include "player/control_buttons_listener.h"

namespace lumivar {

void ControlButtonsListener::Describe(TypeInfo<ControlButtonsListener>& t) {
    t.Field("leftButton", &ControlButtonsListener::leftButton);
    t.Field("rightButton", &ControlButtonsListener::rightButton);
}

void ControlButtonsListener::OnFirstFrame() {
    DebugLog& log = GetGame().Log();
    // The capture refers to the game's log itself, so it stays valid after this method returns.
    rightButton->AddClickListener(*this, [&log] { log.Write("RightButtonPressed"); });
    leftButton->AddClickListener(*this, [&log] { log.Write("LeftButtonPressed"); });
}

}  // namespace lumivar
