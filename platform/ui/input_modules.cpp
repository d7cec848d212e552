/*
 * Builds the input and interface modules and adds them to a game in running order; the two shorter
 * overloads forward to the full one.
 */
#include "platform/ui/input_modules.h"

#include <memory>

#include "platform/core/game.h"
#include "platform/input/input_system.h"
#include "platform/ui/script_player.h"
#include "platform/ui/ui_system.h"

namespace lumivar {

InputModules AddInputModules(Game& game) { return AddInputModules(game, std::nullopt, {}); }

InputModules AddInputModules(Game& game, InputScript script) { return AddInputModules(game, std::move(script), {}); }

InputModules AddInputModules(Game& game, std::optional<InputScript> script, const BeforeLatchFactory& beforeLatch) {
    // Created before it is added because the player and the beforeLatch module take a reference to
    // it; moving the unique_ptr later leaves the object itself in place.
    auto input = std::make_unique<InputSystem>();
    ScriptPlayer* player =
        script ? &game.AddModule(std::make_unique<ScriptPlayer>(std::move(*script), *input)) : nullptr;
    if (beforeLatch) game.AddModule(beforeLatch(*input));
    InputSystem& inputRef = game.AddModule(std::move(input));
    UiSystem& ui = game.AddModule(std::make_unique<UiSystem>(inputRef));
    return {inputRef, ui, player};
}

}  // namespace lumivar
