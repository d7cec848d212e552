#include "platform/ui/widget.h"

#include "platform/core/game.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_system.h"

namespace lumivar {

bool Widget::IsInteractable() const {
    return interactable && IsLive() && GroupEffectAt(Object()).interactable;
}

bool Widget::PointerDown(const PointerEvent& event) {
    if (!IsInteractable() || !TakesPressNow()) return false;
    ++heldPresses_;
    HandlePointerDown(event);
    return true;
}

void Widget::PointerDrag(const PointerEvent& event) {
    if (IsInteractable()) HandlePointerDrag(event);
}

void Widget::PointerUp(const PointerEvent& event) {
    if (!IsLive() || heldPresses_ == 0) return;
    --heldPresses_;
    HandlePointerUp(event);
}

void Widget::Click() {
    if (!IsInteractable()) return;
    HandleClick();
    const auto* button = As<Button>();
    if (button != nullptr && button->IsHeldControl()) return;  // a walk or a jump, not a menu's click
    if (UiSystem* ui = GetGame().FindModule<UiSystem>()) ui->NoteControlWorked();
}

bool Widget::IsShown() const { return IsLive() && !UnderHiddenCanvas(Object()); }

void Widget::ReleaseLostPress() {
    // Only a press not yet given back: the widget may have released it
    // itself on its way out.
    if (Object().IsDestroyed() || heldPresses_ == 0) return;
    --heldPresses_;
    HandlePointerUp({});
}

void Widget::OnDestroy() {
    if (GetGame().ClearingScene()) return;
    for (; heldPresses_ > 0; --heldPresses_) HandlePointerUp({});
}

void ReleaseIfLost(Ref<Widget>& held) {
    Widget* widget = held.Get();
    if (widget != nullptr && widget->IsShown()) return;
    held.Reset();
    if (widget != nullptr) widget->ReleaseLostPress();
}

void Widget::InvokeBindings(const std::vector<OperationBinding>& bindings, const OperationArg& value) {
    Game& game = GetGame();
    // Index loop: an operation may change the scene, never the bindings' storage.
    for (size_t i = 0; i < bindings.size(); ++i) bindings[i].Invoke(game, value);
}

}  // namespace lumivar
