#pragma once

#include <array>
#include <vector>

#include <SDL.h>

#include "platform/input/input_system.h"
#include "platform/input/key.h"

namespace lumivar {

// Feeds SDL game controllers to the input model as its gamepad keys
// (Key::PadSouth and the rest; the left stick pushed past half its travel is
// StickLeft, StickRight, StickUp or StickDown, a trigger pulled past half is
// PadLeftTrigger or PadRightTrigger). The bindings then make them actions as
// they do the keyboard's keys: by default the d-pad and the stick walk,
// south (A) jumps, east (B) uses, Start pauses and west (X) swings the sword.
// Controllers are opened as they are plugged in; one pulled out lets go of
// everything it held. Each pad holds its keys on its own, so two pads never
// release each other's.
class GamepadFeeder {
public:
    explicit GamepadFeeder(InputSystem& input) : input_(input) { pads_.reserve(4); }
    GamepadFeeder(const GamepadFeeder&) = delete;
    GamepadFeeder& operator=(const GamepadFeeder&) = delete;
    ~GamepadFeeder();

    // Takes the controller events (added, removed, buttons, axes); ignores the rest.
    void Handle(const SDL_Event& event);
    // Forgets what every pad holds; the input model has let go of it all (the window lost focus).
    void Forget();

    // The stick's walk starts beyond half its travel and ends below this much.
    static constexpr Sint16 kStickPress = 16384;
    static constexpr Sint16 kStickRelease = 10000;

private:
    // The axes that press keys: the stick's two and the triggers.
    enum AxisSlot { kStickX, kStickY, kLeftTrigger, kRightTrigger, kAxisSlots };

    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller = nullptr;  // null for a pad this feeder did not open
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> held{};
        std::array<int, kAxisSlots> axes{};  // per slot: -1 pushed to its negative key, 1 positive, 0 neither
    };

    Pad& PadOf(SDL_JoystickID id);
    void Button(Pad& pad, int button, bool down);
    void Axis(Pad& pad, AxisSlot slot, Sint16 value);
    void LetGo(Pad& pad);

    InputSystem& input_;
    std::vector<Pad> pads_;
};

}  // namespace lumivar
