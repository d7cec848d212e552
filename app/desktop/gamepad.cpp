#include "app/desktop/gamepad.h"

#include <algorithm>
#include <optional>

namespace lumivar {

namespace {

// The key a button holds, if it holds one.
std::optional<Key> KeyOfButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::PadSouth;
        case SDL_CONTROLLER_BUTTON_B: return Key::PadEast;
        case SDL_CONTROLLER_BUTTON_X: return Key::PadWest;
        case SDL_CONTROLLER_BUTTON_Y: return Key::PadNorth;
        case SDL_CONTROLLER_BUTTON_BACK: return Key::PadBack;
        case SDL_CONTROLLER_BUTTON_GUIDE: return Key::PadGuide;
        case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return Key::PadLeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return Key::PadRightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadRight;
        default: return std::nullopt;
    }
}

// The keys an axis slot presses at its negative and its positive end (a
// trigger has only the one). SDL's stick y grows downwards.
struct AxisKeys {
    std::optional<Key> negative;
    Key positive;
};

constexpr AxisKeys kAxisKeys[] = {
    {Key::StickLeft, Key::StickRight},
    {Key::StickUp, Key::StickDown},
    {std::nullopt, Key::PadLeftTrigger},
    {std::nullopt, Key::PadRightTrigger},
};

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
            if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);  // announced twice
            pad.controller = controller;
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto pad = std::find_if(pads_.begin(), pads_.end(),
                                          [&](const Pad& p) { return p.id == event.cdevice.which; });
            if (pad == pads_.end()) return;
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
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: Axis(PadOf(event.caxis.which), kStickX, event.caxis.value); return;
                case SDL_CONTROLLER_AXIS_LEFTY: Axis(PadOf(event.caxis.which), kStickY, event.caxis.value); return;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    Axis(PadOf(event.caxis.which), kLeftTrigger, event.caxis.value);
                    return;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    Axis(PadOf(event.caxis.which), kRightTrigger, event.caxis.value);
                    return;
                default: return;
            }
        default: return;
    }
}

void GamepadFeeder::Button(Pad& pad, int button, bool down) {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX || pad.held[button] == down) return;
    const std::optional<Key> key = KeyOfButton(button);
    if (!key) return;
    pad.held[button] = down;
    down ? input_.PressKey(*key) : input_.ReleaseKey(*key);
}

void GamepadFeeder::Axis(Pad& pad, AxisSlot slot, Sint16 value) {
    // Hysteresis: a stick resting near the threshold does not flicker its key.
    const AxisKeys& keys = kAxisKeys[slot];
    int& pushed = pad.axes[slot];
    int direction = pushed;
    if (value >= kStickPress)
        direction = 1;
    else if (value <= -kStickPress && keys.negative)
        direction = -1;
    else if (value > -kStickRelease && value < kStickRelease)
        direction = 0;
    if (direction == pushed) return;
    if (pushed != 0) input_.ReleaseKey(pushed < 0 ? *keys.negative : keys.positive);
    if (direction != 0) input_.PressKey(direction < 0 ? *keys.negative : keys.positive);
    pushed = direction;
}

void GamepadFeeder::LetGo(Pad& pad) {
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) Button(pad, button, false);
    for (int slot = 0; slot < kAxisSlots; ++slot) Axis(pad, static_cast<AxisSlot>(slot), 0);
}

void GamepadFeeder::Forget() {
    for (Pad& pad : pads_) {
        pad.held.fill(false);
        pad.axes.fill(0);
    }
}

}  // namespace lumivar
