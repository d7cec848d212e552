#include "app/key_controls.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "creatures/fox_controller.h"
#include "platform/core/game.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace lumivar {

namespace {

struct RoleKeys {
    ControlRole role;
    std::initializer_list<Key> keys;
};

const RoleKeys kRoleKeys[] = {
    {ControlRole::MoveLeft, {Key::LeftArrow, Key::A}},
    {ControlRole::MoveRight, {Key::RightArrow, Key::D}},
    {ControlRole::Jump, {Key::UpArrow, Key::W, Key::Space}},
};

// How well a binding's operation fits the role: 0 not at all, higher better.
int OperationFit(ControlRole role, std::string_view operation) {
    switch (role) {
        case ControlRole::MoveLeft: return operation == "PressedMoveLeft" ? 1 : 0;
        case ControlRole::MoveRight: return operation == "PressedMoveRight" ? 1 : 0;
        case ControlRole::Jump: return operation == "DesktopJump" ? 2 : operation == "PressedJump" ? 1 : 0;
    }
    return 0;
}

bool Shown(const Button& button) {
    if (!button.IsLive()) return false;
    const Canvas* canvas = button.Object().GetComponentInParent<Canvas>();
    return canvas != nullptr && canvas->IsLive() && GroupEffectAt(button.Object()).alpha > 0.0f;
}

// The button's best fit for the role, counting a live target above a dead one.
int ButtonFit(const Button& button, ControlRole role) {
    int best = 0;
    for (const auto* bindings : {&button.onPointerDown, &button.onClick}) {
        for (const OperationBinding& binding : *bindings) {
            int fit = OperationFit(role, binding.operation) * 2;
            if (fit == 0) continue;
            const SceneObject* target = binding.target.Get();
            if (target != nullptr && target->ActiveInHierarchy()) fit += 1;
            best = std::max(best, fit);
        }
    }
    return best;
}

// The fox reads the Space key itself, climbing only while it is held;
// pressing its on-screen jump as well would latch a climb to the wall's top.
bool ReadsSpaceItself(const Button& button) {
    for (const auto* bindings : {&button.onPointerDown, &button.onClick})
        for (const OperationBinding& binding : *bindings)
            if (const SceneObject* target = binding.target.Get(); target && target->GetComponent<FoxController>())
                return true;
    return false;
}

bool ClickWorksRole(const Button& button, ControlRole role) {
    return std::any_of(button.onClick.begin(), button.onClick.end(),
                       [&](const OperationBinding& b) { return OperationFit(role, b.operation) > 0; });
}

}  // namespace

Button* FindOnScreenControl(const Game& game, ControlRole role) {
    Button* best = nullptr;
    int bestFit = 0;
    for (const auto& object : game.Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        Button* button = object->GetComponent<Button>();
        if (button == nullptr || !Shown(*button)) continue;
        const int fit = ButtonFit(*button, role);
        if (fit > bestFit) {
            best = button;
            bestFit = fit;
        }
    }
    return best;
}

void KeyControls::Press(Game& game, ControlRole role, Key key) {
    Held& held = held_[static_cast<size_t>(role)];
    if (held.keys++ > 0) return;  // already pressed by another key of the role
    if (game.TimeScaleHeld()) return;  // paused: the keys work no control of the world
    Button* button = FindOnScreenControl(game, role);
    if (button == nullptr) return;
    if (key == Key::Space && ReadsSpaceItself(*button)) return;
    held.button = button->SelfRef<Widget>();
    button->PointerDown(PointerEvent{});
    // A jump bound to the click jumps on the key's press, not its release.
    if (ClickWorksRole(*button, role)) button->Click();
}

void KeyControls::Release(ControlRole role) {
    Held& held = held_[static_cast<size_t>(role)];
    if (held.keys == 0 || --held.keys > 0) return;
    if (Widget* button = held.button.Get()) button->PointerUp(PointerEvent{});
    held.button.Reset();
}

void KeyControls::LatchInput(Game& game) {
    const InputSystem* input = game.FindModule<InputSystem>();
    if (input == nullptr) return;
    if (input->LatchedFrame() != game.GetTime().FrameCount() && !reportedOrder_) {
        reportedOrder_ = true;
        game.Log().Write("key controls: added before the input system; keys reach the controls a frame late");
    }
    for (Held& held : held_) ReleaseIfLost(held.button);
    // Releases first, as the UI does: rolling from one arrow to the other in
    // one frame ends the old press before the new one, so the walk goes on.
    for (const RoleKeys& entry : kRoleKeys)
        for (const Key key : entry.keys)
            if (input->GetKeyUp(key)) Release(entry.role);
    for (const RoleKeys& entry : kRoleKeys)
        for (const Key key : entry.keys)
            if (input->GetKeyDown(key)) Press(game, entry.role, key);
}

void KeyControls::SceneUnloading(Game&) {
    // The old scene's buttons go; the keys still held press nothing new until
    // they are pressed again.
    for (Held& held : held_) held = Held{};
}

}  // namespace lumivar
