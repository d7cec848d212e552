#pragma once

#include <array>

#include "platform/core/engine_module.h"
#include "platform/core/handle.h"
#include "platform/input/key.h"

namespace lumivar {

class Button;
class Widget;
class Game;

// The on-screen controls keys can work, by what they do.
enum class ControlRole { MoveLeft, MoveRight, Jump };

// The live, shown button that works `role` for whichever controller's
// canvas is on screen: found by the operation its press (or click) binding
// calls, so the one mapping serves the character, the fox, the girl and the
// wagons. Among several, one whose binding target is active wins, and for
// the jump the desktop layout's "DesktopJump" beats "PressedJump".
Button* FindOnScreenControl(const Game& game, ControlRole role);

// Keys work the on-screen controls: the arrow keys and A/D press and release
// the left and right controls, Up, W and Space press the jump control (but
// Space leaves the fox's alone: the fox reads it itself). The
// keys may come from the keyboard, from a gamepad (GamepadFeeder feeds these
// same keys) or from an input script, so a window and a headless run play
// the same game from the same keys. Runs in
// phase 1 after the input model has latched, so the controls' operations run
// where UI presses do. A control pressed by a key is released on that same
// button when the last key for it comes up, even if another canvas has been
// shown meanwhile; if that button leaves the screen first (its object or
// canvas switched off), it is released then, as under a finger. While the
// game is paused the keys press no control.
//
// Add it after the InputSystem (and the UI system); CreateGame does.
class KeyControls : public EngineModule {
public:
    void LatchInput(Game& game) override;
    void SceneUnloading(Game& game) override;

private:
    struct Held {
        Ref<Widget> button;  // the control pressed for this role, if any
        int keys = 0;        // keys of this role now held
    };

    void Press(Game& game, ControlRole role, Key key);
    void Release(ControlRole role);

    std::array<Held, 3> held_{};
    bool reportedOrder_ = false;
};

}  // namespace lumivar
