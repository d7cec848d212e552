#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/input/input_script.h"

namespace lumivar {

class EngineModule;
class Game;
class InputSystem;
class ScriptPlayer;
class UiSystem;

struct InputModules {
    InputSystem& input;
    UiSystem& ui;
    ScriptPlayer* script;  // only when a script was given
};

// Adds the phase-1 modules in the order they must run: the script player
// feeds keys, the input system latches them, the UI routes the latched
// pointer. Add them before loading a scene, so its canvases register.
InputModules AddInputModules(Game& game);
InputModules AddInputModules(Game& game, InputScript script);

// A module made for the input system and run just before it latches, after
// the script player: it sees the frame's whole queue and may add to it (the
// recorder of a session, the feeder of its replay).
using BeforeLatchFactory = std::function<std::unique_ptr<EngineModule>(InputSystem&)>;
InputModules AddInputModules(Game& game, std::optional<InputScript> script, const BeforeLatchFactory& beforeLatch);

}  // namespace lumivar
