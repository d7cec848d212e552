#include "platform/ui/ui_types.h"

#include "platform/core/reflection.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"

namespace lumivar {

void RegisterUiTypes(TypeRegistry& types) {
    types.Register<Canvas>("Canvas");
    types.Register<UiRect>("UiRect");
    types.Register<CanvasGroup>("CanvasGroup");
    types.Register<Button>("Button");
    types.Register<Dropdown>("Dropdown");
    types.Register<Slider>("Slider");
    types.Register<Toggle>("Toggle");
    types.Register<TextLabel>("TextLabel");
    types.Register<Panel>("Panel");
}

}  // namespace lumivar
