/*
 * Drives buttons, dropdowns, sliders and toggles through their methods, and buttons by pointer
 * too, and checks which bound operations the Receiver hears. Setters that change a value call the
 * bindings, while the WithoutNotify variants change it silently. Take empties the receiver's
 * record, so a check covers just the calls since the previous one. The last test checks the errors
 * AfterLoad adds for field values that can't be used.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/platform/ui/ui_fixture.h"

namespace lumivar::uitest {
namespace {

using Calls = std::vector<std::string>;

class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, AButtonReactsOnlyWhenNoCanvasGroupAboveForbidsIt) {
    struct Case {
        const char* label;
        bool buttonInteractable;
        bool groupInteractable;
        bool groupEnabled;
        bool outerGroupInteractable;
        bool reacts;
    };
    // A button reacts if its own flag and every enabled group above it allow it. The flag of a
    // disabled group doesn't count, which is why the fourth row reacts.
    const Case cases[] = {
        {"all allowed", true, true, true, true, true},
        {"button greyed out", false, true, true, true, false},
        {"parent group locked", true, false, true, true, false},
        {"locked group disabled", true, false, false, true, true},
        {"grandparent group locked", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        // Both boxes fill the canvas from its corner, so the button's coordinates are screen
        // coordinates: it covers x 100 to 300 and y 100 to 180, and the tap at (150, 150) hits it.
        SceneObject& outer = AddBox(std::string("Outer ") + c.label, canvas.Object(), {0, 0}, {1920, 1080});
        CanvasGroup& outerGroup = outer.AddComponent<CanvasGroup>();
        outerGroup.interactable = c.outerGroupInteractable;
        SceneObject& panel = AddBox("Panel", outer, {0, 0}, {1920, 1080});
        CanvasGroup& group = panel.AddComponent<CanvasGroup>();
        group.interactable = c.groupInteractable;
        group.SetEnabled(c.groupEnabled);
        Button& button = AddWidget<Button>("Start", panel, {100, 100}, {200, 80});
        button.interactable = c.buttonInteractable;
        button.onClick.push_back(Bind(receiver, "Clicked"));
        button.onPointerDown.push_back(Bind(receiver, "Pressed"));

        EXPECT_EQ(button.IsInteractable(), c.reacts) << c.label;
        button.Click();  // as the input script clicks
        Tap({150, 150});  // as a finger does
        // Click() runs onClick alone; the tap gives Pressed and then, on release, Clicked.
        const Calls expected = c.reacts ? Calls{"Clicked", "Pressed", "Clicked"} : Calls{};
        EXPECT_EQ(receiver.Take(), expected) << c.label;
        // Without this, the next case's button would lie on the same spot as this one.
        game.DestroyImmediate(outer);
    }
}

TEST_F(WidgetTest, ADropdownTellsItsBindingsTheNewIndexWhenTheSelectionChanges) {
    Dropdown& dropdown = AddWidget<Dropdown>("Language", canvas.Object(), {0, 500}, {300, 50});
    TextLabel& caption = game.CreateObject("Label", &dropdown.Object()).AddComponent<TextLabel>();
    // Linked before AddOptions, so that adding the options already shows the first one in the
    // caption.
    dropdown.captionText = caption.SelfRef<TextLabel>();
    dropdown.onValueChanged.push_back(Bind(receiver, "Picked"));
    dropdown.AddOptions({"English", "Русский", "简体中文"});
    EXPECT_EQ(caption.text, "English");

    dropdown.SetValue(2);
    EXPECT_EQ(receiver.Take(), Calls{"Picked 2"});
    EXPECT_EQ(caption.text, "简体中文");

    dropdown.SetValue(2);
    EXPECT_EQ(receiver.Take(), Calls{}) << "no change, no event";

    dropdown.SetValueWithoutNotify(1);
    EXPECT_EQ(receiver.Take(), Calls{});
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_EQ(caption.text, "Русский");

    // The value is 1 here, so the cut from 7 to 2 is a change and calls the binding.
    dropdown.SetValue(7);
    EXPECT_EQ(receiver.Take(), Calls{"Picked 2"}) << "clamped to the last option";

    dropdown.ClearOptions();
    dropdown.SetValue(1);
    EXPECT_EQ(dropdown.Value(), 0) << "nothing to select without options";
    EXPECT_EQ(caption.text, "");
    EXPECT_EQ(receiver.Take(), Calls{});
}

TEST_F(WidgetTest, AFixedArgumentInTheBindingReplacesTheWidgetsValue) {
    Dropdown& dropdown = AddWidget<Dropdown>("Quality", canvas.Object(), {0, 0}, {300, 50});
    dropdown.AddOptions({"Low", "Medium", "High"});
    // The widget's own value would be 1, but the fixed 5 goes out in its place.
    dropdown.onValueChanged.push_back(Bind(receiver, "Picked", 5));
    dropdown.onValueChanged.push_back(Bind(receiver, "Clicked"));  // takes no argument
    dropdown.SetValue(1);
    EXPECT_EQ(receiver.Take(), (Calls{"Picked 5", "Clicked"}));
}

TEST_F(WidgetTest, ASliderClampsItsValueAndPassesItOn) {
    Slider& slider = AddWidget<Slider>("Volume", canvas.Object(), {0, 0}, {400, 40});
    slider.onValueChanged.push_back(Bind(receiver, "Volume"));
    slider.SetValue(0.25f);
    slider.SetValue(3.0f);
    slider.SetValue(1.0f);  // already there
    // NaN is neither stored nor passed on: the value stays at 1.
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(receiver.Take(), (Calls{"Volume 0.250000", "Volume 1.000000"}));
    EXPECT_EQ(slider.Value(), 1.0f);
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(receiver.Take(), Calls{});
    EXPECT_EQ(slider.Value(), 0.5f);
}

TEST_F(WidgetTest, AToggleFlipsOnClickAndPassesItsState) {
    Toggle& toggle = AddWidget<Toggle>("PostProcessing", canvas.Object(), {0, 0}, {40, 40});
    toggle.onValueChanged.push_back(Bind(receiver, "Switch"));
    // The toggle starts on. This click turns it off, the silent setter turns it on again, and the
    // second click turns it off once more.
    toggle.Click();
    toggle.SetIsOn(false);  // already off
    toggle.SetIsOnWithoutNotify(true);
    toggle.Click();
    EXPECT_EQ(receiver.Take(), (Calls{"Switch off", "Switch off"}));
    EXPECT_FALSE(toggle.IsOn());
}

TEST_F(WidgetTest, ACodeListenerFallsSilentWhenItsOwnerIsDestroyed) {
    Button& button = AddWidget<Button>("Right", canvas.Object(), {0, 0}, {100, 100});
    SceneObject& listenerObject = game.CreateObject("Listener");
    Receiver& listener = listenerObject.AddComponent<Receiver>();
    int heard = 0;
    // The first argument is the owner. The lambda itself touches only heard, so a call after the
    // owner's destruction would show as a count of 2.
    button.AddClickListener(listener, [&] { ++heard; });
    button.Click();
    game.DestroyImmediate(listenerObject);
    button.Click();
    EXPECT_EQ(heard, 1);
}

TEST_F(WidgetTest, ScenesWithImpossibleWidgetValuesFailToLoad) {
    Dropdown& dropdown = AddWidget<Dropdown>("Quality", canvas.Object(), {0, 0}, {300, 50});
    dropdown.AddOptions({"Low", "High"});
    Slider& slider = AddWidget<Slider>("Volume", canvas.Object(), {0, 0}, {300, 50});
    slider.minValue = 2.0f;
    Canvas& flat = AddCanvas("Flat", 1);
    flat.referenceResolution = {1920.0f, 0.0f};

    std::vector<std::string> errors;
    dropdown.SetValueWithoutNotify(1);
    dropdown.AfterLoad("menu.json", errors);  // a valid index
    EXPECT_TRUE(errors.empty());

    // A file may hold any number; the loader writes it straight into the field.
    const FieldInfo* value = game.Types().Find<Dropdown>()->FindField("value");
    // The value is written through the field's address because SetValue would cut it to the last
    // option. With two options the valid indices are 0 and 1, so 2 is the first bad one.
    ASSERT_NE(value, nullptr);
    *static_cast<int*>(value->address(dropdown)) = 2;
    dropdown.AfterLoad("menu.json", errors);
    // The errors are added to one list, so their order follows the order of these calls.
    slider.AfterLoad("menu.json", errors);
    flat.AfterLoad("menu.json", errors);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "menu.json: object 'Canvas/Quality': field 'value': 2 is not the index of one of the 2 options",
                          "menu.json: object 'Canvas/Volume': field 'minValue': more than maxValue",
                          "menu.json: object 'Flat': field 'referenceResolution': both sides must be more than 0",
                      }));
}

}  // namespace
}  // namespace lumivar::uitest
