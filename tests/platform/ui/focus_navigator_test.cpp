#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"
#include "tests/platform/ui/ui_fixture.h"

namespace lumivar::uitest {
namespace {

// A column of three buttons, the middle one locked, and an on-screen
// control of play beside them.
class FocusNavigatorTest : public UiFixture {
protected:
    FocusNavigator& focus = game.AddModule(std::make_unique<FocusNavigator>(input, modules.ui));
    Button& top = AddButton("Top", {800, 700});
    Button& locked = AddButton("Locked", {800, 600});
    Button& bottom = AddButton("Bottom", {800, 500});
    Button& walk = AddWidget<Button>("Walk", canvas.Object(), {100, 100}, {200, 200});
    std::vector<std::string> clicks;

    Button& AddButton(const std::string& name, Vec2 at) {
        Button& button = AddWidget<Button>(name, canvas.Object(), at, {300, 60});
        button.AddClickListener(button, [this, name] { clicks.push_back(name); });
        return button;
    }

    void SetUp() override {
        locked.SetInteractable(false);
        walk.onPointerDown.push_back({});  // acts on its press: a control of play
        Frame();
    }

    void Key(Key key) {
        input.PressKey(key);
        Frame();
        input.ReleaseKey(key);
        Frame();
    }
};

TEST_F(FocusNavigatorTest, TheFocusStartsOnTopSkipsTheLockedAndNeverTakesAControlOfPlay) {
    EXPECT_EQ(focus.Focused(), &top);
    Key(lumivar::Key::DownArrow);
    EXPECT_EQ(focus.Focused(), &bottom) << "past the locked one";
    Key(lumivar::Key::DownArrow);
    Key(lumivar::Key::LeftArrow);
    EXPECT_EQ(focus.Focused(), &bottom) << "nothing below, and the control of play is no place for it";
    input.PressKey(lumivar::Key::Return);
    Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Bottom"});
    EXPECT_FALSE(input.GetKeyDown(lumivar::Key::Return)) << "the press is spent on the click";
    EXPECT_FALSE(input.GetActionDown(Action::Use));
}

// A shorter column to the right, as the level selection's Level 4 beside
// Level 1: right from below its end goes over to it, and left comes back
// along the row it reached.
TEST_F(FocusNavigatorTest, RightFromBelowAShorterColumnGoesOverToItsNearestControl) {
    Button& side = AddButton("Side", {1300, 700});
    Frame();
    Key(lumivar::Key::DownArrow);
    ASSERT_EQ(focus.Focused(), &bottom);
    Key(lumivar::Key::RightArrow);
    EXPECT_EQ(focus.Focused(), &side);
    Key(lumivar::Key::LeftArrow);
    EXPECT_EQ(focus.Focused(), &top) << "on its own row";
}

// A page opened from Bottom, a page within it, and back twice: each way
// back lands on the control that opened the page it leaves.
TEST_F(FocusNavigatorTest, BackFromAPageTheFocusReturnsToTheControlThatOpenedIt) {
    Button& page = AddButton("Page", {800, 300});
    Button& inner = AddButton("Inner", {800, 200});
    auto show = [&](std::initializer_list<Button*> shown) {
        for (Button* button : {&top, &bottom, &page, &inner})
            button->Object().SetActive(std::find(shown.begin(), shown.end(), button) != shown.end());
        Frame();
    };
    show({&top, &bottom});
    Key(lumivar::Key::DownArrow);
    ASSERT_EQ(focus.Focused(), &bottom);
    show({&page});
    EXPECT_EQ(focus.Focused(), &page);
    show({&inner});
    show({&page});
    EXPECT_EQ(focus.Focused(), &page);
    show({&top, &bottom});
    EXPECT_EQ(focus.Focused(), &bottom) << "not the first control: the one the page was opened from";

    // Closed onto nothing, as a pause menu resumes, it opens on its first control.
    show({});
    show({&top, &bottom});
    EXPECT_EQ(focus.Focused(), &top);
}

TEST_F(FocusNavigatorTest, AClickHidesTheFocusAndTheNextKeyOnlyShowsIt) {
    Tap({850, 530});  // the mouse clicks Bottom
    EXPECT_FALSE(focus.FocusShown());
    Key(lumivar::Key::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"Bottom"}) << "Return only showed the focus";
    EXPECT_TRUE(focus.FocusShown());
    Key(lumivar::Key::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Bottom", "Top"}));

    focus.SetSuspended(true);
    Key(lumivar::Key::DownArrow);
    EXPECT_EQ(focus.Focused(), &top) << "suspended, it reads no key";
}

}  // namespace
}  // namespace lumivar::uitest
