/*
 * Applies four fixed display options once, when its object is created; none is scene-set, so
 * Describe registers no fields.
 */
#include "shell/graphical_settings.h"

#include "platform/system/system_module.h"

namespace lumivar {

void GraphicalSettings::Describe(TypeInfo<GraphicalSettings>&) {}

void GraphicalSettings::OnCreate() {
    Display& display = System(GetGame()).GetDisplay();
    display.SetTargetFrameRate(kTargetFrameRate);
    display.SetVSyncCount(0);
    display.SetAntiAliasing(0);
    display.SetSleepTimeout(SleepTimeout::NeverSleep);
}

}  // namespace lumivar
