#include "app/stored_bindings.h"

#include "platform/core/game.h"
#include "platform/input/input_system.h"
#include "platform/system/system_module.h"
#include "shell/control_bindings_store.h"

namespace lumivar {

void StoredBindings::LatchInput(Game& game) {
    if (loaded_) return;
    loaded_ = true;
    InputSystem* input = game.FindModule<InputSystem>();
    const SystemModule* system = game.FindModule<SystemModule>();
    if (input != nullptr && system != nullptr)
        input->SetBindings(LoadControlBindings(system->Preferences(), game.Log()));
}

}  // namespace lumivar
