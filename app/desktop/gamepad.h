#pragma once

#include <array>
#include <vector>

#include <SDL.h>

#include "platform/input/input_system.h"
#include "platform/input/key.h"

namespace lumivar {

// Feeds SDL game controllers to the input model as the keyboard's keys, so
// a gamepad presses the same on-screen controls as the keyboard (through
// KeyControls) and the keys behaviours read themselves:
//
//   d-pad left / right, left stick  LeftArrow / RightArrow  walk
//   south (A)                       Space                   jump; the fox climbs while held
//   east (B)                        Return                  interact
//   Start                           Escape                  pause
//   west (X)                        the pointer button      the sword's swing
//
// The west button presses the pointer button without a place on the screen
// (InputSystem::PointerButtonDown): it swings the sword as a touch does, but
// touches no control and taps nothing, and it does not interact as Return
// would. Controllers are opened as they are plugged in; one pulled out lets
// go of everything it held. Each button and the stick hold their key on
// their own, so a d-pad and a keyboard arrow held together never release
// each other.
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
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller = nullptr;  // null for a pad this feeder did not open
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> held{};
        int stick = 0;  // -1 walking left, 1 right, 0 neither
    };

    Pad& PadOf(SDL_JoystickID id);
    void Button(Pad& pad, int button, bool down);
    void Stick(Pad& pad, Sint16 value);
    void LetGo(Pad& pad);
    static PointerId AttackPointer(SDL_JoystickID id) { return -2 - static_cast<PointerId>(id); }

    InputSystem& input_;
    std::vector<Pad> pads_;
};

}  // namespace lumivar
