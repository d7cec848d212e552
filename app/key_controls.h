#pragma once

#include <array>
#include <vector>

#include "platform/core/engine_module.h"
#include "platform/core/handle.h"
#include "platform/input/key.h"

namespace lumivar {

class Behaviour;
class Button;
class Game;
class InputSystem;

// The on-screen controls keys can work, by what they do.
enum class ControlRole { MoveLeft, MoveRight, Jump };

// The live, shown button that works `role` for whichever controller's
// canvas is on screen: found by the operation its press (or click) binding
// calls, so the one mapping serves the character, the fox, the girl and the
// wagons. Among several, one whose binding target is active wins, and for
// the jump the desktop layout's "DesktopJump" beats "PressedJump". Only the
// UI system's live canvases are searched: without one nothing is on screen.
Button* FindOnScreenControl(const Game& game, ControlRole role);

// The button's press or click walks or jumps someone: one of the on-screen controls.
bool WorksAControlRole(const Button& button);

// Keys work the on-screen controls through the actions they are bound to:
// the walks press and release the left and right controls, the jump presses
// the jump control (but leaves the fox's alone, since the fox reads the jump
// itself, unless the Up arrow or W jumped: those latch his climb to a wall's
// top). The keys may come from the keyboard, from a gamepad (GamepadFeeder)
// or from an input script, so a window and a headless run play the same
// game from the same keys. Runs in phase 1 after the input model has latched, so
// the controls' operations run where UI presses do.
//
// A walking key works its control as a held finger would, and more: while
// it stays held it presses a control as soon as one is there to take the
// press (the canvas shown again after a set piece or a death's reload,
// another controller's buttons taking over, the pause ending), and it
// presses again for a controller that starts after its press reached it,
// since a controller's first-frame set-up starts it standing (the hand-over
// at a level's opening). Holding Right through any of these walks on when
// control returns, as the player expects. The jump is an act of the key's
// press, not a state it holds: a jump key held while the jump control
// appears does not jump, that would be a jump nobody asked for.
//
// A control pressed by a key is released on that same button when the last
// key for it comes up, even if another canvas has been shown meanwhile; if
// that button leaves the screen first (its object or canvas switched off),
// it is released then, as under a finger, and a walking key still held
// moves on to whatever control shows next, unless the game had already ended
// that walk (a wall touched, or the village gates, which stop him and take
// his controls): a walk the game ended waits for a new press, as a finger
// must press again. While the game is paused the keys press no control.
//
// Add it after the InputSystem (and the UI system); CreateGame does.
class KeyControls : public EngineModule {
public:
    void LatchInput(Game& game) override;
    void SceneUnloading(Game& game) override;

private:
    struct Held {
        Ref<Button> button;                  // the control this role's keys hold pressed, if any
        std::vector<Ref<Behaviour>> waiting;  // controllers the press reached before they started
        bool ended = false;                   // the game ended this walk: the key waits to come up

        void Forget() {
            button.Reset();
            waiting.clear();  // keeps its capacity: no allocation at the next press
        }
    };

    void PressWalk(Game& game, ControlRole role);
    void PressJump(Game& game, const InputSystem& input);
    // Presses `button` for `role`, if it takes the press.
    void Press(ControlRole role, Button& button);
    void Release(Held& held);

    std::array<Held, 3> held_{};  // indexed by ControlRole
    bool reportedOrder_ = false;
};

}  // namespace lumivar
