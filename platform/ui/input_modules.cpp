#include "platform/ui/input_modules.h"

#include <memory>

#include "platform/core/game.h"
#include "platform/input/input_system.h"
#include "platform/ui/script_player.h"
#include "platform/ui/ui_system.h"

namespace lumivar {

InputModules AddInputModules(Game& game) {
    InputSystem& input = game.AddModule(std::make_unique<InputSystem>());
    UiSystem& ui = game.AddModule(std::make_unique<UiSystem>(input));
    return {input, ui, nullptr};
}

InputModules AddInputModules(Game& game, InputScript script) {
    auto input = std::make_unique<InputSystem>();
    ScriptPlayer& player = game.AddModule(std::make_unique<ScriptPlayer>(std::move(script), *input));
    InputSystem& inputRef = game.AddModule(std::move(input));
    UiSystem& ui = game.AddModule(std::make_unique<UiSystem>(inputRef));
    return {inputRef, ui, &player};
}

}  // namespace lumivar
