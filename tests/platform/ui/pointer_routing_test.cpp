/*
 * Sends pointer events through the input and UI systems and checks which widget hears of them, in
 * what order and in which frame. A test queues events on input and runs Frame to have them
 * handled; bound Receivers then record the operations that arrive, and the fixture's tap list
 * records presses that no widget took. The rule behind many of the tests is that a control which
 * got a press gets exactly one release, whatever happens to it or the pointer meanwhile, while a
 * click asks for more. Points and rectangles are in screen pixels, with y growing upwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/ui/ui_fixture.h"

namespace lumivar::uitest {
namespace {

using Calls = std::vector<std::string>;

class PointerRoutingTest : public UiFixture {
protected:
    // Presses that reached the world because no widget took them.
    std::vector<Vec2> taps;

    void SetUp() override {
        ui.SetTapHandler([this](Vec2 screen) { taps.push_back(screen); });
    }

    // A button that reports its press, release and click under a label.
    Button& AddReporter(const std::string& label, SceneObject& parent, Vec2 min, Vec2 size) {
        Button& button = AddWidget<Button>(label, parent, min, size);
        // The receiver sits on the button's own object, so the calls of several buttons stay apart
        // from each other and from the fixture's shared receiver.
        Receiver& own = button.Object().AddComponent<Receiver>();
        button.onPointerDown.push_back(Bind(own, "Pressed"));
        button.onPointerUp.push_back(Bind(own, "Released"));
        button.onClick.push_back(Bind(own, "Clicked"));
        return button;
    }

    // Only for buttons made by AddReporter, since others have no Receiver of their own to find.
    static Receiver& Of(Button& button) { return *button.Object().GetComponent<Receiver>(); }
};

TEST_F(PointerRoutingTest, RectanglesFollowAnchorsPivotAndTheCanvasScale) {
    struct Case {
        const char* label;
        Vec2 screen;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Vec2 min, max;  // expected, screen pixels
    };
    // The scale is the screen width over 1920, and a rectangle spans its anchors plus size times
    // scale. Stretched: 1920 - 40 = 1880 wide and centred, so x runs from 20 to 1900. Half-size
    // screen: scale 0.5 turns position 100 and width 200 into 50 to 150. Wide screen: scale 2
    // makes the box 200 wide around x = 1920, so 1820 to 2020.
    const Case cases[] = {
        {"centred", {1920, 1080}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490}, {1060, 590}},
        {"top-right corner, pivot at its own corner", {1920, 1080}, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50},
         {1810, 1010}, {1910, 1060}},
        {"stretched and inset", {1920, 1080}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10},
         {1900, 1070}},
        {"half-size screen scales everything", {960, 540}, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}, {50, 50},
         {150, 100}},
        {"wider screen, matched on width", {3840, 1080}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {100, 100},
         {1820, 0}, {2020, 200}},
    };
    for (const Case& c : cases) {
        ui.SetScreenSize(c.screen);
        SceneObject& box = game.CreateObject("Box", &canvas.Object());
        UiRect& rect = box.AddComponent<UiRect>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.position = c.position;
        rect.size = c.size;
        const std::optional<ScreenRect> placed = ui.ScreenRectOf(box);
        ASSERT_TRUE(placed) << c.label;
        EXPECT_EQ(placed->min, c.min) << c.label;
        EXPECT_EQ(placed->max, c.max) << c.label;
        // Removed at once, so boxes do not pile up under the canvas from case to case.
        game.DestroyImmediate(box);
    }
    EXPECT_FALSE(ui.ScreenRectOf(receiver.Object())) << "an object under no canvas has no rectangle";
}

TEST_F(PointerRoutingTest, APressGoesToTheTopmostWidgetUnderThePointer) {
    Button& below = AddReporter("Below", canvas.Object(), {0, 0}, {400, 400});
    Button& earlier = AddReporter("Earlier", canvas.Object(), {100, 100}, {200, 200});
    Button& later = AddReporter("Later", canvas.Object(), {150, 150}, {200, 200});
    Canvas& overlay = AddCanvas("Overlay", 5);
    Button& onTop = AddReporter("OnTop", overlay.Object(), {300, 300}, {50, 50});
    // A canvas made later with a lower sorting order still lies underneath.
    Canvas& background = AddCanvas("Background", -1);
    // Covers the whole screen, so it would take each of the points below if creation order counted
    // for more than sorting order.
    Button& hidden = AddReporter("Hidden", background.Object(), {0, 0}, {1920, 1080});

    struct Case {
        Vec2 point;
        Button* expected;
    };
    const Case cases[] = {
        {{50, 50}, &below},     // only the big one
        {{120, 120}, &earlier}, // earlier sibling, above its parent's other children drawn before it
        {{200, 200}, &later},   // later sibling wins the overlap
        {{320, 320}, &onTop},   // the higher canvas wins over everything in the lower one
        {{1000, 1000}, &hidden},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui.WidgetAt(c.point), c.expected) << c.point.x << "," << c.point.y;
        Tap(c.point);
        // Take hands over the calls recorded so far and empties the list, so a later check sees
        // only newer ones.
        EXPECT_EQ(Of(*c.expected).Take(), (Calls{"Pressed", "Released", "Clicked"})) << c.point.x;
    }
    EXPECT_TRUE(taps.empty());
}

TEST_F(PointerRoutingTest, AChildLiesAboveItsParent) {
    Button& parent = AddReporter("Panel", canvas.Object(), {0, 0}, {400, 400});
    Button& child = AddReporter("Close", parent.Object(), {10, 10}, {50, 50});
    // This point lies inside both buttons; the next one lies in the parent alone.
    EXPECT_EQ(ui.WidgetAt({20, 20}), &child);
    EXPECT_EQ(ui.WidgetAt({200, 200}), &parent);
}

TEST_F(PointerRoutingTest, LockedWidgetsAndRayThroughGroupsLetThePressPassToWhatLiesBelow) {
    Button& below = AddReporter("Below", canvas.Object(), {0, 0}, {400, 400});
    Button& greyed = AddReporter("Greyed", canvas.Object(), {0, 0}, {100, 100});
    greyed.interactable = false;
    SceneObject& faded = AddBox("Faded", canvas.Object(), {0, 0}, {1920, 1080});
    // Set on the group's object, this also applies to the widgets beneath it, here Ghost.
    faded.AddComponent<CanvasGroup>().blocksRaycasts = false;
    AddReporter("Ghost", faded, {200, 200}, {100, 100});
    Button& inactive = AddReporter("Inactive", canvas.Object(), {300, 0}, {100, 100});
    inactive.Object().SetActive(false);

    // Each of the first three points lies inside one widget that cannot be pressed: Greyed, Ghost
    // and Inactive in turn. The last lies only in the Faded box, which carries no widget, so
    // nothing is found.
    EXPECT_EQ(ui.WidgetAt({50, 50}), &below);
    EXPECT_EQ(ui.WidgetAt({250, 250}), &below);
    EXPECT_EQ(ui.WidgetAt({350, 50}), &below);
    EXPECT_EQ(ui.WidgetAt({1000, 1000}), nullptr);
}

TEST_F(PointerRoutingTest, APressOnEmptyScreenIsATapOnTheWorld) {
    Button& button = AddReporter("Jump", canvas.Object(), {0, 0}, {100, 100});
    Tap({500, 600});
    Tap({50, 50});
    EXPECT_EQ(taps, (std::vector<Vec2>{{500, 600}})) << "the press on the button is no tap";
    EXPECT_EQ(Of(button).Take(), (Calls{"Pressed", "Released", "Clicked"}));

    // The same point that just pressed the button now falls through to the world, which makes the
    // second tap.
    canvas.SetEnabled(false);  // a hidden canvas takes no presses
    Tap({50, 50});
    EXPECT_EQ(taps.size(), 2u);
    EXPECT_EQ(Of(button).Take(), Calls{});
}

TEST_F(PointerRoutingTest, AClickNeedsTheReleaseOverThePressedWidget) {
    Button& left = AddReporter("Left", canvas.Object(), {0, 0}, {100, 100});
    Button& right = AddReporter("Right", canvas.Object(), {200, 0}, {100, 100});
    input.PointerDown({50, 50});
    Frame();
    EXPECT_EQ(Of(left).Take(), Calls{"Pressed"});
    // The pointer is over the other button for a whole frame before the release, and even so that
    // button hears nothing.
    input.PointerMove({250, 50});
    Frame();
    input.PointerUp({250, 50});
    Frame();
    EXPECT_EQ(Of(left).Take(), Calls{"Released"}) << "the release goes to the pressed control, with no click";
    EXPECT_EQ(Of(right).Take(), Calls{});
}

TEST_F(PointerRoutingTest, ThePressAndReleaseOperationsRunInTheFramesOfThePointer) {
    Button& right = AddWidget<Button>("Right", canvas.Object(), {0, 0}, {100, 100});
    right.onPointerDown.push_back(Bind(receiver, "Pressed"));
    right.onPointerUp.push_back(Bind(receiver, "Released"));
    // An idle first frame, so that the press falls in frame 2. The idle frame between press and
    // release shows that holding repeats nothing.
    Frame();
    input.PointerDown({10, 10});
    Frame();  // frame 2
    Frame();
    input.PointerUp({10, 10});
    Frame();  // frame 4
    // Reads calls directly because Take gives the names without their frame numbers.
    EXPECT_EQ(receiver.calls, (Calls{"Pressed @2", "Released @4"}));
}

TEST_F(PointerRoutingTest, AControlLockedWhileHeldStillGetsItsRelease) {
    SceneObject& controls = AddBox("Controls", canvas.Object(), {0, 0}, {1920, 1080});
    CanvasGroup& group = controls.AddComponent<CanvasGroup>();
    Button& right = AddReporter("Right", controls, {0, 0}, {100, 100});
    input.PointerDown({10, 10});
    Frame();
    // Locks the button through its group between press and release. Were the release dropped here,
    // an action started by the press would never be told to stop.
    group.SetInteractable(false);
    input.PointerUp({10, 10});
    Frame();
    EXPECT_EQ(Of(right).Take(), (Calls{"Pressed", "Released"})) << "released, but a locked control does not click";
}

TEST_F(PointerRoutingTest, OneFingerHoldsAControlWhileAnotherTaps) {
    Button& right = AddReporter("Right", canvas.Object(), {0, 0}, {100, 100});
    Button& jump = AddReporter("Jump", canvas.Object(), {1700, 0}, {200, 200});
    // Distinct ids are what let each finger keep its own pressed control.
    constexpr PointerId kHolding = 3, kTapping = 4;
    input.PointerDown({50, 50}, kHolding);
    Frame();
    input.PointerDown({1800, 100}, kTapping);
    input.PointerMove({60, 50}, kHolding);  // the holding finger wanders within its control
    Frame();
    EXPECT_EQ(Of(jump).Take(), Calls{"Pressed"});
    input.PointerUp({1800, 100}, kTapping);
    Frame();
    EXPECT_EQ(Of(jump).Take(), (Calls{"Released", "Clicked"}));
    EXPECT_EQ(Of(right).Take(), Calls{"Pressed"}) << "the other finger's tap does not end this press";
    // The tapping finger is up but the holding one is still down, so the button state stays true.
    EXPECT_TRUE(input.GetPointerButton());

    // Both fingers tap again in one frame; each press and release is its own.
    input.PointerDown({1800, 100}, kTapping);
    input.PointerUp({1800, 100}, kTapping);
    input.PointerUp({60, 50}, kHolding);
    // The results are read after two frames, so the test does not fix in which of them the events
    // are delivered.
    Frame();
    Frame();
    // Its press was already taken above, so only the end of the long hold is left to report.
    EXPECT_EQ(Of(right).Take(), (Calls{"Released", "Clicked"}));
    EXPECT_EQ(Of(jump).Take(), (Calls{"Pressed", "Released", "Clicked"}));
    EXPECT_TRUE(taps.empty());
}

TEST_F(PointerRoutingTest, AControlHiddenWhileHeldGetsItsReleaseAtTheNextFrame) {
    struct Case {
        const char* how;
        void (*hide)(Button& button, Canvas& canvas);
        // Has to undo hide exactly, because all the cases use the same button.
        void (*show)(Button& button, Canvas& canvas);
    };
    const Case cases[] = {
        {"its object switched off", [](Button& b, Canvas&) { b.Object().SetActive(false); },
         [](Button& b, Canvas&) { b.Object().SetActive(true); }},
        {"the widget disabled", [](Button& b, Canvas&) { b.SetEnabled(false); },
         [](Button& b, Canvas&) { b.SetEnabled(true); }},
        {"its canvas disabled", [](Button&, Canvas& c) { c.SetEnabled(false); },
         [](Button&, Canvas& c) { c.SetEnabled(true); }},
        {"its canvas's object switched off", [](Button&, Canvas& c) { c.Object().SetActive(false); },
         [](Button&, Canvas& c) { c.Object().SetActive(true); }},
    };
    Button& right = AddWidget<Button>("Right", canvas.Object(), {0, 0}, {100, 100});
    right.onPointerDown.push_back(Bind(receiver, "Pressed"));
    right.onPointerUp.push_back(Bind(receiver, "Released"));
    right.onClick.push_back(Bind(receiver, "Clicked"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        input.PointerDown({10, 10});
        Frame();
        EXPECT_EQ(receiver.Take(), Calls{"Pressed"});
        c.hide(right, canvas);  // a set piece takes the controls away mid-walk
        // No pointer event is queued for this frame; the release comes from the control having
        // gone out of reach.
        Frame();
        EXPECT_EQ(receiver.Take(), Calls{"Released"});
        // Shown again before the finger lifts, so the button is back under the pointer. That must
        // not revive the old press and turn the lift into a click.
        c.show(right, canvas);
        input.PointerUp({10, 10});
        Frame();
        EXPECT_EQ(receiver.Take(), Calls{}) << "the finger's own release later is no second release and no click";
    }
}

TEST_F(PointerRoutingTest, AControlDestroyedWhileHeldGivesItsReleaseOnce) {
    struct Case {
        const char* how;
        // Plain function pointers are enough, as the lambdas in the table capture nothing.
        void (*destroy)(Game& game, Button& button);
    };
    const Case cases[] = {
        {"destroyed at the end of the frame", [](Game& g, Button& b) { g.Destroy(b.Object()); }},
        {"destroyed at once", [](Game& g, Button& b) { g.DestroyImmediate(b.Object()); }},
        {"the button alone destroyed", [](Game& g, Button& b) { g.Destroy(b); }},
        {"its canvas destroyed", [](Game& g, Button& b) { g.Destroy(b.Object().GetTransform().Parent()->Object()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A Ref instead of a plain reference, because one case destroys this canvas and the
        // cleanup has to be able to notice.
        const Ref<SceneObject> controls = AddCanvas("Controls", 1).Object().SelfRef();
        Button& right = AddWidget<Button>("Right", *controls.Get(), {0, 0}, {100, 100});
        // Bound to the fixture's receiver, which outlives the button and can still record the
        // release.
        right.onPointerDown.push_back(Bind(receiver, "Pressed"));
        right.onPointerUp.push_back(Bind(receiver, "Released"));
        input.PointerDown({10, 10});
        Frame();
        EXPECT_EQ(receiver.Take(), Calls{"Pressed"});
        c.destroy(game, right);  // a set piece replaces the controls mid-walk
        Frame();
        EXPECT_EQ(receiver.Take(), Calls{"Released"});
        input.PointerUp({10, 10});
        Frame();
        EXPECT_EQ(receiver.Take(), Calls{}) << "the finger's own release later is no second release";
        // Get gives null after the case that destroyed the canvas itself; in the others the canvas
        // remains and is removed here.
        if (SceneObject* left = controls.Get()) game.Destroy(*left);
        // Lets the deferred Destroy finish before the next case builds its own controls.
        Frame();
    }
}

// The held button's release is bound to a receiver that goes away before it. Delivering the
// release while the scene is torn down, or when the finger lifts later, would call into an object
// that is gone; the test expects no log line from either moment.
TEST_F(PointerRoutingTest, AControlHeldWhenItsSceneGoesReachesNothingOfTheOldScene) {
    Canvas& controls = AddCanvas("Controls", 1);  // goes after the receiver
    Button& right = AddWidget<Button>("Right", controls.Object(), {0, 0}, {100, 100});
    right.onPointerUp.push_back(Bind(receiver, "Released"));
    std::vector<std::string> log;
    game.Log().AddListener([&](std::string_view line) { log.emplace_back(line); });
    // The new scene is empty and loads successfully, so log lines can only come from leaving the
    // old one or from the late release.
    game.RegisterScene(1, [](Game&, std::string&) { return true; });
    input.PointerDown({10, 10});
    Frame();
    std::string error;
    // Changes the scene while the finger is still down.
    ASSERT_TRUE(game.LoadSceneNow(1, error)) << error;
    input.PointerUp({10, 10});
    Frame();
    EXPECT_TRUE(log.empty()) << log.front();
}

// Right has press and release operations, as a control that is held would, while Resume has only a
// click. During the pause the first must stay silent and the second must work.
TEST_F(PointerRoutingTest, UnderThePauseTheControlsTakeNoPressAndThePanelsButtonsStillClick) {
    Button& right = AddWidget<Button>("Right", canvas.Object(), {0, 0}, {100, 100});
    right.onPointerDown.push_back(Bind(receiver, "Pressed"));
    right.onPointerUp.push_back(Bind(receiver, "Released"));
    Canvas& pause = AddCanvas("PauseMenu", 20);
    Button& resume = AddWidget<Button>("Resume", pause.Object(), {900, 500}, {200, 80});
    resume.onClick.push_back(Bind(receiver, "Clicked"));

    game.HoldTimeScale();
    input.PointerDown({10, 10});
    Frame();
    // The press was never accepted, so there is nothing to end and no release may arrive.
    input.PointerUp({10, 10});
    Frame();
    EXPECT_EQ(receiver.Take(), Calls{}) << "neither the press nor a release to stop a walk that never began";

    input.PointerDown({950, 520});
    Frame();
    input.PointerUp({950, 520});
    Frame();
    EXPECT_EQ(receiver.Take(), Calls{"Clicked"});

    // From here a new press on the same spot is accepted, which shows that the pause left no
    // lasting lock on the control.
    game.ReleaseTimeScale();
    input.PointerDown({10, 10});
    Frame();
    EXPECT_EQ(receiver.Take(), Calls{"Pressed"}) << "the control works again after the pause";
}

TEST_F(PointerRoutingTest, ADropdownOpensOnClickAndAPickedRowSelectsIt) {
    Dropdown& dropdown = AddWidget<Dropdown>("Quality", canvas.Object(), {100, 500}, {300, 50});
    dropdown.AddOptions({"Low", "Medium", "High"});
    dropdown.onValueChanged.push_back(Bind(receiver, "Picked"));

    Tap({150, 520});
    ASSERT_TRUE(dropdown.IsExpanded());
    // Rows hang below the box, each 50 high like the box itself. Its lower edge is at y = 500, so
    // row 2 reaches from 500 - 3 * 50 = 350 up to 400.
    const std::optional<ScreenRect> high = ui.DropdownRowRect(dropdown, 2);
    ASSERT_TRUE(high);
    EXPECT_EQ(high->min, Vec2(100, 350));
    EXPECT_EQ(high->max, Vec2(400, 400));

    Tap(high->Center());
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    // The argument is the index of the picked row, reported once.
    EXPECT_EQ(receiver.Take(), Calls{"Picked 2"});

    Tap({150, 520});
    Tap({1500, 100});  // beside the list: closes it, and is no tap on the world
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_TRUE(taps.empty());
    // Closing the list without a pick leaves the value alone, so there is no report.
    EXPECT_EQ(receiver.Take(), Calls{});
}

// Two rows of 50 do not fit in the 20 pixels below the box, so the list stands on its top edge at
// y = 70. It keeps its reading order: the second row takes 70 to 120 and the first 120 to 170.
TEST_F(PointerRoutingTest, ADropdownNearTheBottomOpensUpwards) {
    Dropdown& dropdown = AddWidget<Dropdown>("Resolution", canvas.Object(), {0, 20}, {300, 50});
    dropdown.AddOptions({"800 x 600", "1920 x 1080"});
    // The row's place can be asked for while the list is still closed.
    const std::optional<ScreenRect> first = ui.DropdownRowRect(dropdown, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->min, Vec2(0, 120));
    EXPECT_EQ(first->max, Vec2(300, 170));
}

// The slider spans x = 100 to 500, so the value is (x - 100) / 400: 0.25 at 200, where the press
// alone already sets it, and 0.875 at 450. At 900 the pointer is past the end but still drags, and
// the value stops at 1.
TEST_F(PointerRoutingTest, DraggingOnASliderMovesItsValueWithThePointer) {
    Slider& slider = AddWidget<Slider>("Volume", canvas.Object(), {100, 100}, {400, 40});
    slider.onValueChanged.push_back(Bind(receiver, "Volume"));
    input.PointerDown({200, 120});
    Frame();
    input.PointerMove({450, 120});
    Frame();
    input.PointerMove({900, 120});
    // The last move and the release share a frame and still give just one report.
    input.PointerUp({900, 120});
    Frame();
    EXPECT_EQ(receiver.Take(), (Calls{"Volume 0.250000", "Volume 0.875000", "Volume 1.000000"}));
}

// Modules are added in the wrong order on purpose. Both AddModule calls must succeed; the
// complaint is due at the first frame.
TEST(UiSystemOrder, TheUiSystemRefusesToRunBeforeTheInputSystem) {
    testing::TestGame game;
    auto input = std::make_unique<InputSystem>();
    // Keeps a reference to the input system. Moving the unique_ptr on the next line hands over
    // ownership but leaves the object in place, so the reference stays good.
    game.AddModule(std::make_unique<UiSystem>(*input));
    game.AddModule(std::move(input));
    EXPECT_THROW(game.RunFrame(testing::kFrame), std::logic_error);
}

}  // namespace
}  // namespace lumivar::uitest
