/*
 * Checks how SDL keyboard, mouse, touch and window events become keys and pointers in the input
 * system. Each test builds events by hand, feeds them with a fixed 640 x 360 screen size, and runs
 * a frame before reading the state. SDL measures from the top left and the input system from the
 * bottom left, so the expected heights are flipped.
 */
#include <gtest/gtest.h>

#include "app/desktop/input.h"
#include "platform/input/input_system.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

class DesktopInputTest : public ::testing::Test {
protected:
    testing::TestGame game;
    InputSystem& input = game.AddModule(std::make_unique<InputSystem>());
    DesktopInputFeeder feeder{input};
    const Vec2 screen{640.0f, 360.0f};

    void Feed(const SDL_Event& event) { feeder.Handle(event, screen); }
    void Frame() { game.RunFrame(testing::kFrame); }

    // A non-zero `repeat` marks the events SDL sends while a key is held down.
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        return event;
    }
    // `which` names the mouse; SDL_TOUCH_MOUSEID there marks a mouse event that SDL made from a
    // touch.
    static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    // Finger positions are fractions of the screen from 0 to 1, not pixels as for the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
};

TEST_F(DesktopInputTest, KeysTheGameNamesAreFedByName) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    // Both Enter keys lead to Key::Return. Each key is released before the next case, so the
    // second one still counts as a new press.
    const Case cases[] = {{SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return}, {SDLK_SPACE, Key::Space},
                          {SDLK_ESCAPE, Key::Escape}, {SDLK_LEFT, Key::LeftArrow}, {SDLK_RIGHT, Key::RightArrow},
                          {SDLK_UP, Key::UpArrow},    {SDLK_DOWN, Key::DownArrow}, {SDLK_a, Key::A},
                          {SDLK_d, Key::D},           {SDLK_w, Key::W}};
    for (const Case& c : cases) {
        Feed(KeyEvent(SDL_KEYDOWN, c.sdl));
        Frame();
        EXPECT_TRUE(input.GetKeyDown(c.key)) << KeyName(c.key);
        Feed(KeyEvent(SDL_KEYUP, c.sdl));
        Frame();
        EXPECT_FALSE(input.GetKey(c.key)) << KeyName(c.key);
    }
}

TEST_F(DesktopInputTest, OtherKeysCountAsAnyKeyAndRepeatsAreNotNewPresses) {
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_q));
    Frame();
    EXPECT_TRUE(input.AnyKey());
    Feed(KeyEvent(SDL_KEYUP, SDLK_q));
    Frame();
    EXPECT_FALSE(input.AnyKey());

    Feed(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    Frame();
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1));
    Frame();
    // The repeat arrives a frame after the real press, so a key-down seen now could only come from
    // the repeat.
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
}

TEST_F(DesktopInputTest, ThePointerIsFedFromTheBottomLeft) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60));
    Frame();
    EXPECT_TRUE(input.GetPointerButtonDown());
    // The height is flipped: 360 - 60 = 300 for the press, and 360 - 70 = 290 for the release
    // below.
    EXPECT_EQ(input.PointerPressPosition(), Vec2(100.0f, 300.0f));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 120, 70));
    Frame();
    EXPECT_TRUE(input.GetPointerButtonUp());
    EXPECT_EQ(input.PointerReleasePosition(), Vec2(120.0f, 290.0f));
}

TEST_F(DesktopInputTest, EveryFingerIsAPointerAndATouchCountsOnce) {
    Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    // The same spot as finger 7 in pixels: 0.25 * 640 = 160 and 0.75 * 360 = 270. Counting it
    // would make a third pointer.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 160, 270, SDL_TOUCH_MOUSEID));  // SDL's copy of the touch
    Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));
    Frame();
    ASSERT_EQ(input.Pointers().size(), 2u) << "two fingers, and no mouse";
    // x is 0.25 * 640 = 160 and y is (1 - 0.75) * 360 = 90; the second finger gives 0.9 * 640 =
    // 576 and (1 - 0.1) * 360 = 324.
    EXPECT_EQ(input.Pointers()[0].pressPosition, Vec2(160.0f, 90.0f));
    EXPECT_EQ(input.Pointers()[1].pressPosition, Vec2(576.0f, 324.0f));
    EXPECT_NE(input.Pointers()[0].id, input.Pointers()[1].id);

    Feed(Finger(SDL_FINGERMOTION, 8, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERUP, 7, 0.25f, 0.75f));
    Frame();
    // A lifted finger stays listed, marked up, for the frame of its release, so the second finger
    // is still at index 1.
    EXPECT_TRUE(input.Pointers()[0].up);
    EXPECT_EQ(input.Pointers()[1].position, Vec2(320.0f, 180.0f));
    EXPECT_TRUE(input.GetPointerButton()) << "the second finger still holds";
    Feed(Finger(SDL_FINGERUP, 8, 0.5f, 0.5f));
    Frame();
    EXPECT_FALSE(input.GetPointerButton());
}

TEST_F(DesktopInputTest, LosingFocusLetsGoOfEverything) {
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up or button-up is fed, so the focus event alone has to release both.
    Feed(focus);
    Frame();
    EXPECT_FALSE(input.GetKey(Key::RightArrow));
    EXPECT_FALSE(input.GetPointerButton());
}

}  // namespace
}  // namespace lumivar
