#pragma once

#include "platform/input/input_script.h"

namespace lumivar {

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

}  // namespace lumivar
