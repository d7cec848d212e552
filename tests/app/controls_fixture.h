#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/key_controls.h"
#include "platform/core/binding.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_modules.h"
#include "tests/support/test_game.h"

namespace lumivar::controlstest {

using Calls = std::vector<std::string>;

// Stands for any controller with the movement operations the controls bind;
// like the game's controllers, it starts standing in its first frame.
class FakeController : public Behaviour {
public:
    Calls calls;
    bool moving = false;

    static void Describe(TypeInfo<FakeController>& t) {
        t.Operation("PressedMoveLeft", &FakeController::PressedMoveLeft);
        t.Operation("PressedMoveRight", &FakeController::PressedMoveRight);
        t.Operation("ReleasedMoveButton", &FakeController::ReleasedMoveButton);
        t.Operation("PressedJump", &FakeController::PressedJump);
        t.Operation("DesktopJump", &FakeController::DesktopJump);
    }
    void OnFirstFrame() override { moving = false; }
    void PressedMoveLeft() {
        calls.push_back("PressedMoveLeft");
        moving = true;
    }
    void PressedMoveRight() {
        calls.push_back("PressedMoveRight");
        moving = true;
    }
    void ReleasedMoveButton() {
        calls.push_back("ReleasedMoveButton");
        moving = false;
    }
    void PressedJump() { calls.push_back("PressedJump"); }
    void DesktopJump() { calls.push_back("DesktopJump"); }

    Calls Take() { return std::exchange(calls, {}); }
};

// A game with the input modules and KeyControls, and the controls of
// any controller on canvases of their own.
class ControlsFixture : public ::testing::Test {
protected:
    testing::TestGame game;
    InputModules modules = AddModules();
    InputSystem& input = modules.input;

    InputModules AddModules() {
        game.Types().Register<FakeController>("FakeController");
        InputModules added = AddInputModules(game);
        game.AddModule(std::make_unique<KeyControls>());
        return added;
    }

    FakeController& AddController(const std::string& name) {
        return game.CreateObject(name).AddComponent<FakeController>();
    }

    // A canvas with the left, right and jump controls bound to `controller`,
    // the jump on `jumpOperation` by the press or by the click.
    Canvas& AddControls(const std::string& name, FakeController& controller, const std::string& jumpOperation = "PressedJump",
                        bool jumpOnClick = false) {
        Canvas& canvas = game.CreateObject(name).AddComponent<Canvas>();
        const Ref<SceneObject> target = controller.Object().SelfRef();
        auto add = [&](const std::string& button, const std::string& press, bool release, bool onClick) {
            Button& b = game.CreateObject(name + "/" + button, &canvas.Object()).AddComponent<Button>();
            (onClick ? b.onClick : b.onPointerDown).push_back(OperationBinding{target, press, {}});
            if (release) b.onPointerUp.push_back(OperationBinding{target, "ReleasedMoveButton", {}});
        };
        add("Left", "PressedMoveLeft", true, false);
        add("Right", "PressedMoveRight", true, false);
        add("Jump", jumpOperation, false, jumpOnClick);
        return canvas;
    }

    void Frame() { game.RunFrame(testing::kFrame); }
    void Press(Key key) {
        input.PressKey(key);
        Frame();
    }
    void Release(Key key) {
        input.ReleaseKey(key);
        Frame();
    }
};

}  // namespace lumivar::controlstest
