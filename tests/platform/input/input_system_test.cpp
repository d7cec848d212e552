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
    TestGame game;
    InputSystem& input = game.AddModule(std::make_unique<InputSystem>());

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

TEST_F(InputSystemTest, AnyKeyCountsNamedAndUnnamedKeysAndThePointer) {
    Frame();
    EXPECT_FALSE(input.AnyKey());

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
        input.ReleaseAll();
        Frame();
    }
}

}  // namespace
}  // namespace lumivar
