#pragma once

namespace lumivar {

class TypeRegistry;

// Canvas, UiRect, CanvasGroup, Button, Dropdown, Slider, Toggle, TextLabel.
void RegisterUiTypes(TypeRegistry& types);

}  // namespace lumivar
