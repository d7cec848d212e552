#pragma once

namespace lumivar {

class InputSystem;
class SceneObject;

// Whether the on-screen walking and jumping controls are drawn: after a
// touch they are, since a finger needs them; after a key (from the keyboard
// or a gamepad) or a gamepad's button they are not, and not before any
// input either. The mouse works the menus and leaves the choice as it was.
// Only the drawing follows this: the controls still take presses, so a
// first touch on one both shows and works them.
class OnScreenControls {
public:
    // Once a frame, after the input has latched.
    void Follow(const InputSystem& input);
    bool Shown() const { return shown_; }

    // The object is one of those controls: a button that walks or jumps
    // someone (the character, the fox, the girl, a wagon).
    static bool IsControl(const SceneObject& object);

private:
    bool shown_ = false;
};

}  // namespace lumivar
