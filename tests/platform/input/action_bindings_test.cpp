#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/input/action_bindings.h"
#include "platform/input/input_system.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using Keys = ActionBindings::KeyList;

// Binding a key: the action keeps it alone; an action that had it takes the
// chosen one's former first key, unless it has that one already.
TEST(ActionBindings, BindingAKeyInUseSwapsItWithTheActionsFormerKey) {
    struct Case {
        const char* what;
        Action action;
        Key key;
        Action other;
        Keys otherAfter;
        std::vector<Action> changed;
    };
    const Case cases[] = {
        {"a free key", Action::Jump, Key::J, Action::Use, {Key::Return}, {Action::Jump}},
        {"the use's Return for the jump: use and swing take Space", Action::Jump, Key::Return, Action::Use,
         {Key::Space}, {Action::Jump, Action::Use, Action::Swing}},
        {"W for the use: the jump keeps Space and Up and takes Return", Action::Use, Key::W, Action::Jump,
         {Key::Space, Key::UpArrow, Key::Return}, {Action::Use, Action::Jump}},
        {"a pad button: only the pads' lists change", Action::Pause, Key::PadEast, Action::Use, {Key::PadStart},
         {Action::Pause, Action::Use, Action::Swing}},
        {"the key it has already, among others", Action::Jump, Key::W, Action::Use, {Key::Return}, {Action::Jump}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActionBindings bindings;
        EXPECT_EQ(bindings.Bind(c.action, c.key), c.changed);
        EXPECT_EQ(bindings.KeysOf(c.action, DeviceOf(c.key)), Keys{c.key});
        EXPECT_EQ(bindings.KeysOf(c.other, DeviceOf(c.key)), c.otherAfter);
    }
    ActionBindings unchanged;
    EXPECT_TRUE(unchanged.Bind(Action::Use, Key::Return).empty()) << "binding what it has alone changes nothing";
}

TEST(ActionBindings, AListKeepsEachKeyOnceAndOnlyItsOwnDevicesUpToThree) {
    ActionBindings bindings;
    bindings.Set(Action::Jump, Device::Keyboard, {Key::J, Key::PadSouth, Key::J, Key::K, Key::L, Key::M});
    EXPECT_EQ(bindings.KeysOf(Action::Jump, Device::Keyboard), (Keys{Key::J, Key::K, Key::L}));
    bindings.ResetToDefaults();
    EXPECT_EQ(bindings, ActionBindings::Defaults());
    EXPECT_EQ(bindings.KeysOf(Action::Jump, Device::Keyboard), (Keys{Key::Space, Key::UpArrow, Key::W}));
}

// The input model reads actions through the bindings: the new key works the
// action, the old one no longer does, and a press the UI used is spent.
TEST(ActionBindings, TheInputReadsActionsThroughTheBindings) {
    testing::TestGame game;
    InputSystem& input = game.AddModule(std::make_unique<InputSystem>());
    ActionBindings bindings;
    bindings.Bind(Action::Jump, Key::J);
    input.SetBindings(bindings);

    input.PressKey(Key::Space);
    game.RunFrame(testing::kFrame);
    EXPECT_FALSE(input.GetActionDown(Action::Jump)) << "Space no longer jumps";
    input.PressKey(Key::J);
    game.RunFrame(testing::kFrame);
    EXPECT_TRUE(input.GetActionDown(Action::Jump));
    EXPECT_EQ(input.FirstKeyDown(), Key::J);
    input.ReleaseKey(Key::J);
    game.RunFrame(testing::kFrame);
    EXPECT_TRUE(input.GetActionUp(Action::Jump));

    input.PressKey(Key::PadEast);
    game.RunFrame(testing::kFrame);
    EXPECT_EQ(input.LastDevice(), Device::Gamepad);
    input.ConsumeKeyDown(Key::PadEast);
    EXPECT_FALSE(input.GetActionDown(Action::Use)) << "spent by the UI";
    EXPECT_TRUE(input.GetAction(Action::Use)) << "still held";
}

}  // namespace
}  // namespace lumivar
