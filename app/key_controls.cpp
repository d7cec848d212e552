#include "app/key_controls.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "creatures/fox_controller.h"
#include "creatures/girl_controller.h"
#include "platform/core/game.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_system.h"
#include "player/player_controller.h"

namespace lumivar {

namespace {

constexpr std::array<Key, 2> kUpKeys = {Key::UpArrow, Key::W};

struct RoleAction {
    ControlRole role;
    Action action;
};

constexpr RoleAction kRoleActions[] = {
    {ControlRole::MoveLeft, Action::WalkLeft},
    {ControlRole::MoveRight, Action::WalkRight},
    {ControlRole::Jump, Action::Jump},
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

// Under its live canvas `canvas`, and not faded out.
bool Shown(const Button& button, const Canvas& canvas) {
    return button.IsLive() && canvas.IsLive() && GroupEffectAt(button.Object()).alpha > 0.0f;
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

// The fox reads the jump itself, climbing only while it is held; pressing
// its on-screen jump as well would latch a climb to the wall's top.
bool ReadsJumpItself(const Button& button) {
    for (const auto* bindings : {&button.onPointerDown, &button.onClick})
        for (const OperationBinding& binding : *bindings)
            if (const SceneObject* target = binding.target.Get(); target && target->GetComponent<FoxController>())
                return true;
    return false;
}

// The Up arrow and W point up: as jump keys they latch the fox's climb to a
// wall's top from one press, as the on-screen jump does.
bool UpKeyJumped(const InputSystem& input) {
    return std::any_of(kUpKeys.begin(), kUpKeys.end(), [&](Key key) {
        return input.GetKeyDown(key) && input.Bindings().Works(key, Action::Jump);
    });
}

// Collects the behaviours that the press of `button` for `role` reaches and
// that have not started yet: each will start standing, whatever it was told.
void NoteUnstartedReceivers(const Button& button, ControlRole role, std::vector<Ref<Behaviour>>& out) {
    out.clear();
    for (const auto* bindings : {&button.onPointerDown, &button.onClick}) {
        for (const OperationBinding& binding : *bindings) {
            if (OperationFit(role, binding.operation) == 0) continue;
            const SceneObject* target = binding.target.Get();
            if (target == nullptr || !target->ActiveInHierarchy()) continue;
            for (const auto& component : target->Components()) {
                if (component->IsDestroyed() || !component->Type().IsBehaviour()) continue;
                const auto& behaviour = static_cast<const Behaviour&>(*component);
                if (!behaviour.HasStarted() && behaviour.Type().FindOperation(binding.operation) != nullptr)
                    out.push_back(behaviour.SelfRef<Behaviour>());
            }
        }
    }
}

bool AnyStarted(const std::vector<Ref<Behaviour>>& behaviours) {
    return std::any_of(behaviours.begin(), behaviours.end(), [](const Ref<Behaviour>& b) {
        const Behaviour* behaviour = b.Get();
        return behaviour != nullptr && behaviour->HasStarted();
    });
}

// Whether the walk that `button` was pressed for has been ended by the game
// rather than by the key: a controller the press reached no longer walks
// that way (a wall touched, a set piece that stopped him).
bool WalkEndedByTheGame(const Button& button, ControlRole role) {
    for (const OperationBinding& binding : button.onPointerDown) {
        if (OperationFit(role, binding.operation) == 0) continue;
        const SceneObject* target = binding.target.Get();
        if (target == nullptr) continue;
        const auto ended = [role](const auto* walker) {
            return walker != nullptr && !(role == ControlRole::MoveLeft ? walker->movingLeft : walker->movingRight);
        };
        if (ended(target->GetComponent<PlayerController>()) || ended(target->GetComponent<GirlController>()) ||
            ended(target->GetComponent<FoxController>()))
            return true;
    }
    return false;
}

bool ClickWorksRole(const Button& button, ControlRole role) {
    return std::any_of(button.onClick.begin(), button.onClick.end(),
                       [&](const OperationBinding& b) { return OperationFit(role, b.operation) > 0; });
}

}  // namespace

bool WorksAControlRole(const Button& button) {
    for (const ControlRole role : {ControlRole::MoveLeft, ControlRole::MoveRight, ControlRole::Jump})
        if (ButtonFit(button, role) > 0) return true;
    return false;
}

Button* FindOnScreenControl(const Game& game, ControlRole role) {
    const UiSystem* ui = game.FindModule<UiSystem>();
    if (ui == nullptr) return nullptr;
    Button* best = nullptr;
    int bestFit = 0;
    // Only the live canvases' objects can show a control: a walk over them
    // rather than the whole scene keeps a key held through a set piece,
    // looking every frame for a control to press, cheap.
    auto visit = [&](const SceneObject& object, const Canvas& canvas, auto& self) -> void {
        if (!object.ActiveInHierarchy()) return;
        Button* button = object.GetComponent<Button>();
        if (button != nullptr && Shown(*button, canvas)) {
            if (const int fit = ButtonFit(*button, role); fit > bestFit) {
                best = button;
                bestFit = fit;
            }
        }
        const Transform& transform = object.GetTransform();
        for (size_t i = 0; i < transform.ChildCount(); ++i) {
            const SceneObject& child = transform.Child(i).Object();
            if (child.GetComponent<Canvas>() == nullptr) self(child, canvas, self);  // a canvas of its own is walked as such
        }
    };
    ui->ForEachCanvasInDrawOrder([&](const Canvas& canvas) { visit(canvas.Object(), canvas, visit); });
    return best;
}

void KeyControls::Press(ControlRole role, Button& button) {
    if (!button.PointerDown(PointerEvent{})) return;  // locked: a walking key tries again next frame
    Held& held = held_[static_cast<size_t>(role)];
    held.button = button.SelfRef<Button>();
    NoteUnstartedReceivers(button, role, held.waiting);
    // A jump bound to the click jumps on the key's press, not its release.
    if (ClickWorksRole(button, role)) button.Click();
}

void KeyControls::Release(Held& held) {
    if (Button* button = held.button.Get()) button->PointerUp(PointerEvent{});
    held.Forget();
}

void KeyControls::PressWalk(Game& game, ControlRole role) {
    if (game.TimeScaleHeld()) return;  // paused: the keys work no control of the world
    if (Button* button = FindOnScreenControl(game, role)) Press(role, *button);
}

void KeyControls::PressJump(Game& game, const InputSystem& input) {
    if (game.TimeScaleHeld()) return;
    Button* button = FindOnScreenControl(game, ControlRole::Jump);
    if (button == nullptr) return;
    // The fox's jump is his own, but for the keys that point up.
    if (!UpKeyJumped(input) && ReadsJumpItself(*button)) return;
    Press(ControlRole::Jump, *button);
}

void KeyControls::LatchInput(Game& game) {
    const InputSystem* input = game.FindModule<InputSystem>();
    if (input == nullptr) return;
    if (input->LatchedFrame() != game.GetTime().FrameCount() && !reportedOrder_) {
        reportedOrder_ = true;
        game.Log().Write("key controls: added before the input system; keys reach the controls a frame late");
    }
    for (size_t role = 0; role < held_.size(); ++role) {
        Held& held = held_[role];
        const Button* button = held.button.Get();
        // A walk the game ended stays ended when its control leaves the
        // screen: the key walks again only from a new press.
        if (button != nullptr && !button->IsShown() && role != static_cast<size_t>(ControlRole::Jump) &&
            WalkEndedByTheGame(*button, static_cast<ControlRole>(role)))
            held.ended = true;
        Ref<Widget> widget = held.button;
        ReleaseIfLost(widget);
        if (!widget) held.Forget();
    }

    // Releases first, as the UI does: rolling from one arrow to the other in
    // one frame ends the old press before the new one, so the walk goes on.
    // A control comes up when the last of its role's keys does.
    for (const RoleAction& entry : kRoleActions) {
        Held& held = held_[static_cast<size_t>(entry.role)];
        if (!input->GetAction(entry.action)) {
            held.ended = false;
            if (held.button) Release(held);
        }
    }

    for (const RoleAction& entry : kRoleActions) {
        Held& held = held_[static_cast<size_t>(entry.role)];
        if (entry.role == ControlRole::Jump) {
            if (!held.button && input->GetActionDown(entry.action)) PressJump(game, *input);
        } else if (!held.button) {
            if (input->GetAction(entry.action) && !held.ended) PressWalk(game, entry.role);
        } else if (AnyStarted(held.waiting)) {
            // A controller's first-frame set-up has just dropped the press:
            // let go and press again, as the player would.
            Release(held);
            PressWalk(game, entry.role);
        }
    }
}

void KeyControls::SceneUnloading(Game&) {
    // The old scene's buttons go without their releases; a walking key still
    // held presses the new scene's control once it shows.
    for (Held& held : held_) {
        held.Forget();
        held.ended = false;
    }
}

}  // namespace lumivar
