#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/gamepad.h"
#include "tests/app/controls_fixture.h"

namespace lumivar::controlstest {
namespace {

constexpr SDL_JoystickID kPad = 0;
constexpr SDL_JoystickID kSecondPad = 1;

SDL_Event PadButton(SDL_GameControllerButton button, bool down, SDL_JoystickID pad = kPad) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = pad;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

// Stick values span -32768 (full left) to 32767 (full right), with 0 at the centre.
SDL_Event StickX(Sint16 value, SDL_JoystickID pad = kPad) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    event.caxis.value = value;
    return event;
}

SDL_Event PadRemoved(SDL_JoystickID pad) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERDEVICEREMOVED;
    event.cdevice.which = pad;
    return event;
}

// The player's on-screen controls on a canvas, worked by a gamepad.
class DesktopGamepadTest : public ControlsFixture {
protected:
    GamepadFeeder pads{input};
    FakeController& player = AddController("Player");

    // The jump is bound to the press by default, so letting go of the south button should record
    // no call.
    void SetUp() override { AddControls("PlayerControls", player); }

    // The events all arrive before one frame runs, so the game sees them as happening together.
    void Feed(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& event : events) pads.Handle(event);
        Frame();
    }
};

TEST_F(DesktopGamepadTest, TheDpadTheStickAndSouthPressTheControlsTheKeyboardWould) {
    struct Step {
        const char* what;
        std::vector<SDL_Event> events;
        Calls calls;
    };
    // The steps run in order on one pad, each starting from the state the last one left. Pressing
    // takes more deflection than holding: 8000 does nothing from rest, 20000 presses, and 12000
    // still holds. A flick to -30000 must release right before it presses left, within a single
    // frame.
    const Step steps[] = {
        {"d-pad left", {PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)}, {"PressedMoveLeft"}},
        {"d-pad left let go", {PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false)}, {"ReleasedMoveButton"}},
        {"d-pad right", {PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)}, {"PressedMoveRight"}},
        {"d-pad right let go", {PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false)}, {"ReleasedMoveButton"}},
        {"stick a little right", {StickX(8000)}, {}},
        {"stick well right", {StickX(20000)}, {"PressedMoveRight"}},
        {"stick eased back, still beyond the release", {StickX(12000)}, {}},
        {"stick flicked left", {StickX(-30000)}, {"ReleasedMoveButton", "PressedMoveLeft"}},
        {"stick centred", {StickX(0)}, {"ReleasedMoveButton"}},
        {"south", {PadButton(SDL_CONTROLLER_BUTTON_A, true)}, {"PressedJump"}},
        {"south let go", {PadButton(SDL_CONTROLLER_BUTTON_A, false)}, {}},
        {"buttons with no role", {PadButton(SDL_CONTROLLER_BUTTON_Y, true), PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true)}, {}},
    };
    for (const Step& step : steps) {
        Feed(step.events);
        // Take empties the record, so each step is compared with its own calls only.
        EXPECT_EQ(player.Take(), step.calls) << step.what;
    }
}

TEST_F(DesktopGamepadTest, EastStartAndWestUsePauseAndSwingByDefault) {
    struct Case {
        SDL_GameControllerButton button;
        Key key;
        Action action;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_B, Key::PadEast, Action::Use},
        {SDL_CONTROLLER_BUTTON_START, Key::PadStart, Action::Pause},
        {SDL_CONTROLLER_BUTTON_X, Key::PadWest, Action::Swing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        Feed({PadButton(c.button, true)});
        EXPECT_TRUE(input.GetKeyDown(c.key));
        EXPECT_TRUE(input.GetActionDown(c.action));
        EXPECT_FALSE(input.GetPointerButton()) << "no pointer: the swing is an action of its own";
        EXPECT_EQ(input.LastDevice(), Device::Gamepad);
        EXPECT_TRUE(input.AnyKey());
        Feed({PadButton(c.button, false)});
        Frame();
        EXPECT_FALSE(input.AnyKey());
        EXPECT_EQ(player.Take(), Calls{}) << "no on-screen control is touched";
    }
}

TEST_F(DesktopGamepadTest, APadPulledOutLetsGoAndNeverReleasesWhatOthersHold) {
    Feed({PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), PadButton(SDL_CONTROLLER_BUTTON_X, true)});
    input.PressKey(Key::RightArrow);  // the keyboard holds right too
    Feed({PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true, kSecondPad)});
    EXPECT_EQ(player.Take(), Calls{"PressedMoveRight"});

    Feed({PadRemoved(kPad)});
    EXPECT_TRUE(input.GetAction(Action::WalkRight)) << "the keyboard and the second pad still hold it";
    EXPECT_TRUE(input.GetKey(Key::PadRight)) << "the second pad's d-pad";
    EXPECT_FALSE(input.GetKey(Key::PadWest)) << "the pulled pad's attack button let go";
    input.ReleaseKey(Key::RightArrow);
    Feed({PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false, kSecondPad)});
    EXPECT_EQ(player.Take(), Calls{"ReleasedMoveButton"});
    EXPECT_FALSE(input.AnyKey());
}

}  // namespace
}  // namespace lumivar::controlstest
