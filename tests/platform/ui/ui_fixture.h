#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/game.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_modules.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"
#include "tests/support/test_game.h"

namespace lumivar::uitest {

// The operations the tests bind widgets to; each call is written down with
// the frame it came in.
class Receiver : public Behaviour {
public:
    std::vector<std::string> calls;

    static void Describe(TypeInfo<Receiver>& t) {
        t.Operation("Pressed", &Receiver::Pressed);
        t.Operation("Released", &Receiver::Released);
        t.Operation("Clicked", &Receiver::Clicked);
        t.Operation("Picked", &Receiver::Picked);
        t.Operation("Volume", &Receiver::Volume);
        t.Operation("Switch", &Receiver::Switch);
    }

    void Pressed() { Note("Pressed"); }
    void Released() { Note("Released"); }
    void Clicked() { Note("Clicked"); }
    void Picked(int index) { Note("Picked " + std::to_string(index)); }
    void Volume(float value) { Note("Volume " + std::to_string(value)); }
    void Switch(bool on) { Note(on ? "Switch on" : "Switch off"); }

    // The calls of the latest frame only, without their frame numbers.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(plain_);
        return out;
    }

private:
    void Note(const std::string& what) {
        calls.push_back(what + " @" + std::to_string(GetGame().GetTime().FrameCount()));
        plain_.push_back(what);
    }
    std::vector<std::string> plain_;
};

inline OperationBinding Bind(Receiver& receiver, std::string operation, OperationArg arg = {}) {
    return OperationBinding{receiver.Object().SelfRef(), std::move(operation), std::move(arg)};
}

// A game with the input modules, a 1920 x 1080 screen, one canvas at the
// same reference resolution (so reference pixels are screen pixels) and a
// receiver object.
class UiFixture : public ::testing::Test {
protected:
    testing::TestGame game;
    InputModules modules = AddModules();
    InputSystem& input = modules.input;
    UiSystem& ui = modules.ui;
    Canvas& canvas = AddCanvas("Canvas", 0);
    Receiver& receiver = game.CreateObject("Receiver").AddComponent<Receiver>();

    InputModules AddModules() {
        RegisterUiTypes(game.Types());
        game.Types().Register<Receiver>("Receiver");
        return AddInputModules(game);
    }

    Canvas& AddCanvas(const std::string& name, int sortingOrder) {
        Canvas& c = game.CreateObject(name).AddComponent<Canvas>();
        c.referenceResolution = {1920.0f, 1080.0f};
        c.sortingOrder = sortingOrder;
        return c;
    }

    // An object under `parent` with a rectangle whose lower-left corner is
    // at `min` within the parent's lower-left corner.
    SceneObject& AddBox(const std::string& name, SceneObject& parent, Vec2 min, Vec2 size) {
        SceneObject& object = game.CreateObject(name, &parent);
        UiRect& rect = object.AddComponent<UiRect>();
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.position = min;
        rect.size = size;
        return object;
    }

    template <typename W>
    W& AddWidget(const std::string& name, SceneObject& parent, Vec2 min, Vec2 size) {
        return AddBox(name, parent, min, size).template AddComponent<W>();
    }

    void Frame() { game.RunFrame(testing::kFrame); }

    // A press and release at `point`, each in a frame of its own.
    void Tap(Vec2 point) {
        input.PointerDown(point);
        Frame();
        input.PointerUp(point);
        Frame();
    }
};

}  // namespace lumivar::uitest
