/*
 * Turns SDL controller events into key and pointer presses on the input model. Each pad keeps its
 * own record of held buttons and stick direction, and the model hears about a button or the stick
 * when that record changes, so repeated reports are dropped. Unplugging a pad releases what its
 * record holds before the record is erased. Forgetting clears the records silently.
 */
#include "app/desktop/gamepad.h"

#include <algorithm>
#include <optional>

namespace lumivar {

namespace {

// The key a button holds, if it holds one.
std::optional<Key> KeyOfButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::RightArrow;
        case SDL_CONTROLLER_BUTTON_A: return Key::Space;
        case SDL_CONTROLLER_BUTTON_B: return Key::Return;
        case SDL_CONTROLLER_BUTTON_START: return Key::Escape;
        default: return std::nullopt;
    }
}

}  // namespace

GamepadFeeder::~GamepadFeeder() {
    for (Pad& pad : pads_)
        if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
}

GamepadFeeder::Pad& GamepadFeeder::PadOf(SDL_JoystickID id) {
    for (Pad& pad : pads_)
        if (pad.id == id) return pad;
    // A pad not met before gets a record with a null controller. The returned reference points
    // into the vector, so a later addition or removal may invalidate it.
    return pads_.emplace_back(Pad{id});
}

void GamepadFeeder::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is a device index here; everything after names the instance.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (controller == nullptr) return;
            Pad& pad = PadOf(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)));
            // SDL counts the opens of one controller, so this close gives back the earlier open
            // and leaves the controller usable through the new one.
            if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);  // announced twice
            pad.controller = controller;
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto pad = std::find_if(pads_.begin(), pads_.end(),
                                          [&](const Pad& p) { return p.id == event.cdevice.which; });
            if (pad == pads_.end()) return;
            // The releases need the pad's record and id, so they come before the erase.
            LetGo(*pad);
            if (pad->controller != nullptr) SDL_GameControllerClose(pad->controller);
            pads_.erase(pad);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Button(PadOf(event.cbutton.which), event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Stick(PadOf(event.caxis.which), event.caxis.value);
            return;
        default: return;
    }
}

void GamepadFeeder::Button(Pad& pad, int button, bool down) {
    // The range check must precede the array lookup. A repeated down, or an up for a button not
    // recorded as held, ends here.
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX || pad.held[button] == down) return;
    const std::optional<Key> key = KeyOfButton(button);
    const bool attack = button == SDL_CONTROLLER_BUTTON_X;
    if (!key && !attack) return;
    pad.held[button] = down;
    if (attack)
        down ? input_.PointerButtonDown(AttackPointer(pad.id)) : input_.PointerButtonUp(AttackPointer(pad.id));
    else
        down ? input_.PressKey(*key) : input_.ReleaseKey(*key);
}

void GamepadFeeder::Stick(Pad& pad, Sint16 value) {
    // Hysteresis: a stick resting near the threshold does not flicker the walk.
    int direction = pad.stick;
    if (value >= kStickPress)
        direction = 1;
    else if (value <= -kStickPress)
        direction = -1;
    else if (value > -kStickRelease && value < kStickRelease)
        direction = 0;
    // Between the two thresholds the old direction stands: pushed right from rest, 12000 does
    // nothing, 17000 starts the walk, falling back to 12000 keeps it and 9000 ends it.
    if (direction == pad.stick) return;
    // The old arrow is released before the new one is pressed, so a flick from left to right never
    // holds both for this stick.
    if (pad.stick != 0) input_.ReleaseKey(pad.stick < 0 ? Key::LeftArrow : Key::RightArrow);
    if (direction != 0) input_.PressKey(direction < 0 ? Key::LeftArrow : Key::RightArrow);
    pad.stick = direction;
}

void GamepadFeeder::LetGo(Pad& pad) {
    // Buttons not held fall out at the first check in Button, so this releases just what the pad
    // holds.
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) Button(pad, button, false);
    Stick(pad, 0);
}

void GamepadFeeder::Forget() {
    for (Pad& pad : pads_) {
        // With the flags cleared, a button still down when focus went sends no second release when
        // it comes up.
        pad.held.fill(false);
        pad.stick = 0;
    }
}

}  // namespace lumivar
