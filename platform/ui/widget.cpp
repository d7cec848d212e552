#include "platform/ui/widget.h"

#include "platform/core/game.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace lumivar {

bool Widget::IsInteractable() const {
    return interactable && IsLive() && GroupEffectAt(Object()).interactable;
}

void Widget::PointerDown(const PointerEvent& event) {
    if (IsInteractable()) HandlePointerDown(event);
}

void Widget::PointerDrag(const PointerEvent& event) {
    if (IsInteractable()) HandlePointerDrag(event);
}

void Widget::PointerUp(const PointerEvent& event) {
    if (IsLive()) HandlePointerUp(event);
}

void Widget::Click() {
    if (IsInteractable()) HandleClick();
}

bool Widget::IsShown() const { return IsLive() && !UnderHiddenCanvas(Object()); }

void Widget::ReleaseLostPress() {
    if (!Object().IsDestroyed()) HandlePointerUp({});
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
