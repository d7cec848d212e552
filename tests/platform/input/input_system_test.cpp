/*
 * Checks how key and pointer events become the state that game code asks for in a frame. The tests
 * send events between frames, and running a frame turns them into down, held and up answers that
 * stay fixed until the next one. Down and up last a single frame, while held lasts from press to
 * release. Keys, pointers and unnamed keys are tracked apart but meet in AnyKey, and the arrow
 * keys also feed the axes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/input/input_system.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::TestGame;

class InputSystemTest : public ::testing::Test {
protected:
    // The game must be declared before the input reference, whose initializer uses it. The game
    // takes over the module, so the reference is good for as long as the game is.
    TestGame game;
    InputSystem& input = game.AddModule(std::make_unique<InputSystem>());

    // Events sent since the last call take effect here, so a test has to call this between sending
    // an event and asking about it.
    void Frame() { game.RunFrame(testing::kFrame); }
};

TEST_F(InputSystemTest, AKeyIsDownInTheFrameItWentDownOnlyAndHeldUntilReleased) {
    input.PressKey(Key::Return);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Return));
    EXPECT_TRUE(input.GetKey(Key::Return));

    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Return));
    EXPECT_TRUE(input.GetKey(Key::Return));

    input.ReleaseKey(Key::Return);
    Frame();
    EXPECT_FALSE(input.GetKey(Key::Return));
    EXPECT_TRUE(input.GetKeyUp(Key::Return));

    Frame();
    EXPECT_FALSE(input.GetKeyUp(Key::Return));
}

TEST_F(InputSystemTest, HoldingAKeyWhileItIsPressedAgainGoesDownOnce) {
    input.PressKey(Key::Escape);
    Frame();
    // The key is already held, so a second press gives no new down, which would otherwise fire
    // again on each repeat.
    input.PressKey(Key::Escape);  // a key-repeat from the window
    Frame();
    EXPECT_TRUE(input.GetKey(Key::Escape));
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
}

TEST_F(InputSystemTest, ATapShorterThanAFrameIsHeldForThatOneFrame) {
    input.PressKey(Key::Space);
    input.ReleaseKey(Key::Space);
    input.PointerDown({10.0f, 20.0f});
    input.PointerUp({30.0f, 40.0f});
    // Both press and release are waiting at this point. The press is applied now and the release
    // is put off to the next frame; applied together they would cancel out, and code that polls
    // once a frame would miss the tap.
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    EXPECT_TRUE(input.GetPointerButtonDown());
    EXPECT_TRUE(input.GetPointerButton());
    EXPECT_FALSE(input.GetPointerButtonUp());
    EXPECT_EQ(input.PointerPressPosition(), Vec2(10.0f, 20.0f));

    Frame();
    EXPECT_FALSE(input.GetKey(Key::Space));
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetPointerButton());
    EXPECT_TRUE(input.GetPointerButtonUp());
    EXPECT_EQ(input.PointerReleasePosition(), Vec2(30.0f, 40.0f));
}

TEST_F(InputSystemTest, ThePointerReportsWhereItWentDownMovedAndCameUp) {
    input.PointerDown({1.0f, 2.0f});
    // The move arrives in the same frame as the press but must not shift the press position: that
    // stays at (1, 2) while the current position becomes (5, 6).
    input.PointerMove({5.0f, 6.0f});
    Frame();
    EXPECT_TRUE(input.GetPointerButtonDown());
    EXPECT_EQ(input.PointerPressPosition(), Vec2(1.0f, 2.0f));
    EXPECT_EQ(input.PointerPosition(), Vec2(5.0f, 6.0f));

    input.PointerUp({7.0f, 8.0f});
    Frame();
    EXPECT_FALSE(input.GetPointerButtonDown());
    EXPECT_FALSE(input.GetPointerButton());
    EXPECT_TRUE(input.GetPointerButtonUp());
    EXPECT_EQ(input.PointerReleasePosition(), Vec2(7.0f, 8.0f));
}

// Presses of a key are counted, and the key comes up when the count reaches zero. Here it goes 1,
// 2, then 1 after the first release, still held.
TEST_F(InputSystemTest, AKeyHeldFromTwoPlacesIsHeldUntilBothLetGo) {
    input.PressKey(Key::LeftArrow);  // the keyboard
    Frame();
    input.PressKey(Key::LeftArrow);  // a gamepad's d-pad
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::LeftArrow));
    input.ReleaseKey(Key::LeftArrow);
    Frame();
    EXPECT_TRUE(input.GetKey(Key::LeftArrow)) << "the other holder still has it";
    EXPECT_FALSE(input.GetKeyUp(Key::LeftArrow));
    input.ReleaseKey(Key::LeftArrow);
    // The count stops at zero. If it fell to -1, the press below would only bring it back to 0 and
    // the key would not go down.
    input.ReleaseKey(Key::LeftArrow);  // one release too many changes nothing
    Frame();
    EXPECT_TRUE(input.GetKeyUp(Key::LeftArrow));
    input.PressKey(Key::LeftArrow);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::LeftArrow));
}

// Pointers are told apart by their id and listed in the order they went down, while the pointer
// button sums them up: it goes down with any new press and stays held while any pointer is.
TEST_F(InputSystemTest, EveryPointerIsHeldOnItsOwnAndThePointerButtonIsAnyOfThem) {
    input.PointerDown({10.0f, 10.0f}, 0);
    Frame();
    input.PointerDown({500.0f, 20.0f}, 1);
    input.PointerMove({12.0f, 10.0f}, 0);
    input.PointerMove({600.0f, 600.0f}, 7);  // no such finger held: nothing hovers
    Frame();
    ASSERT_EQ(input.Pointers().size(), 2u);
    // Copies, so the values checked below are those of this frame.
    const PointerState first = input.Pointers()[0], second = input.Pointers()[1];
    EXPECT_EQ(first.id, 0);
    EXPECT_TRUE(first.held && !first.down);
    EXPECT_EQ(first.position, Vec2(12.0f, 10.0f));
    EXPECT_EQ(second.id, 1);
    EXPECT_TRUE(second.down);
    EXPECT_EQ(second.pressPosition, Vec2(500.0f, 20.0f));
    EXPECT_TRUE(input.GetPointerButtonDown()) << "every touch is a press of the pointer button";

    input.PointerUp({12.0f, 10.0f}, 0);
    Frame();
    // Up and held are both true in this frame: one finger left while the other stayed. Code that
    // takes up to mean that nothing is held any more would be wrong with two touches.
    EXPECT_TRUE(input.GetPointerButtonUp());
    EXPECT_TRUE(input.GetPointerButton()) << "the other finger still holds it";
    // The lifted pointer stays listed for the one frame in which it reports up, so its release can
    // still be read there.
    EXPECT_TRUE(input.Pointers()[0].up);
    Frame();
    ASSERT_EQ(input.Pointers().size(), 1u) << "a lifted finger is gone a frame after it came up";
    EXPECT_EQ(input.Pointers()[0].id, 1);
}

TEST_F(InputSystemTest, AnUnaimedPressIsThePointerButtonWithoutAPlace) {
    input.PointerDown({100.0f, 100.0f});
    Frame();
    // A press with an id but no position. It counts for the button and AnyKey and gets its own
    // entry with aimed false, so the pointer position must keep coming from the aimed one.
    input.PointerButtonDown(-5);
    Frame();
    EXPECT_TRUE(input.GetPointerButtonDown());
    EXPECT_TRUE(input.AnyKey());
    ASSERT_EQ(input.Pointers().size(), 2u);
    EXPECT_FALSE(input.Pointers()[1].aimed);
    EXPECT_EQ(input.PointerPosition(), Vec2(100.0f, 100.0f)) << "the aimed pointer's place stays";
    input.PointerButtonUp(-5);
    input.PointerUp({100.0f, 100.0f});
    // The first frame reports both pointers as up, the second drops them from the list.
    Frame();
    Frame();
    EXPECT_FALSE(input.AnyKey());
}

TEST_F(InputSystemTest, AnyKeyCountsNamedAndUnnamedKeysAndThePointer) {
    Frame();
    EXPECT_FALSE(input.AnyKey());

    // Unnamed keys are told apart by number: letting go of 107 must not clear 108.
    input.PressUnnamedKey(107);
    input.PressUnnamedKey(108);
    Frame();
    EXPECT_TRUE(input.AnyKey());
    input.ReleaseUnnamedKey(107);
    Frame();
    EXPECT_TRUE(input.AnyKey()) << "the other unnamed key is still held";
    input.ReleaseUnnamedKey(108);
    Frame();
    EXPECT_FALSE(input.AnyKey());

    input.PointerDown({0.0f, 0.0f});
    Frame();
    EXPECT_TRUE(input.AnyKey()) << "a touch is a held button";
    input.PointerUp({0.0f, 0.0f});
    // The touch ends and a key goes down before the same frame, so AnyKey stays true across the
    // handover.
    input.PressKey(Key::D);
    Frame();
    EXPECT_TRUE(input.AnyKey());
    input.ReleaseKey(Key::D);
    Frame();
    EXPECT_FALSE(input.AnyKey());
}

TEST_F(InputSystemTest, ReleaseAllLetsGoOfEverything) {
    input.PressKey(Key::LeftArrow);
    input.PressUnnamedKey(5);
    input.PointerDown({3.0f, 3.0f});
    Frame();
    // Works like single releases of whatever is held: the next frame still reports up for the key
    // and the pointer, so code waiting for a release gets one.
    input.ReleaseAll();
    Frame();
    EXPECT_FALSE(input.AnyKey());
    EXPECT_TRUE(input.GetKeyUp(Key::LeftArrow));
    EXPECT_TRUE(input.GetPointerButtonUp());
}

TEST_F(InputSystemTest, AxesComeFromTheArrowKeysAndOppositeKeysCancel) {
    struct Case {
        std::vector<Key> held;
        float horizontal;
        float vertical;
    };
    // An axis is its positive key minus its negative one: right and left give 1 - 1 = 0, and left
    // with up gives -1 and 1. The full value is there after one frame, with no ramp.
    const Case cases[] = {
        {{}, 0.0f, 0.0f},
        {{Key::RightArrow}, 1.0f, 0.0f},
        {{Key::LeftArrow}, -1.0f, 0.0f},
        {{Key::LeftArrow, Key::RightArrow}, 0.0f, 0.0f},
        {{Key::UpArrow, Key::LeftArrow}, -1.0f, 1.0f},
        {{Key::DownArrow}, 0.0f, -1.0f},
        {{Key::A, Key::D, Key::W}, 0.0f, 0.0f},  // letters are keys, not axes
    };
    for (const Case& c : cases) {
        for (Key key : c.held) input.PressKey(key);
        Frame();
        EXPECT_EQ(input.GetAxis(Axis::Horizontal), c.horizontal) << c.held.size() << " keys";
        EXPECT_EQ(input.GetAxis(Axis::Vertical), c.vertical) << c.held.size() << " keys";
        // The cases share one input system, so the keys must be let go and a frame run before the
        // next case. Otherwise the right arrow of the second case would cancel the left arrow of
        // the third, giving 0 instead of -1.
        input.ReleaseAll();
        Frame();
    }
}

}  // namespace
}  // namespace lumivar
