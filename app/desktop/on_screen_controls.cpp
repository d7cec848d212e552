#include "app/desktop/on_screen_controls.h"

#include "app/key_controls.h"
#include "platform/core/scene_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"

namespace lumivar {

void OnScreenControls::Follow(const InputSystem& input) {
    for (const PointerState& pointer : input.Pointers()) {
        if (!pointer.down) continue;
        if (pointer.id >= 0) shown_ = true;        // a finger
        else if (!pointer.aimed) shown_ = false;   // a gamepad's attack button
    }
    for (size_t i = 0; i < kKeyCount; ++i)
        if (input.GetKeyDown(static_cast<Key>(i))) shown_ = false;
}

bool OnScreenControls::IsControl(const SceneObject& object) {
    const Button* button = object.GetComponent<Button>();
    return button != nullptr && WorksAControlRole(*button);
}

}  // namespace lumivar
