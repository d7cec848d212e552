#include "platform/ui/button.h"

#include "platform/core/game.h"

namespace lumivar {

void Button::Describe(TypeInfo<Button>& t) {
    DescribeWidget(t);
    t.Field("onClick", &Button::onClick);
    t.Field("onPointerDown", &Button::onPointerDown);
    t.Field("onPointerUp", &Button::onPointerUp);
    t.Field("cancel", &Button::cancel);
}

void Button::AddClickListener(const Component& owner, std::function<void()> call) {
    clickListeners_.Add(owner, std::move(call));
}

// One onPointerDown binding is enough to refuse the press while time is held, even if the button
// has onClick bindings too.
bool Button::TakesPressNow() const { return onPointerDown.empty() || !GetGame().TimeScaleHeld(); }

void Button::HandlePointerDown(const PointerEvent&) { InvokeBindings(onPointerDown); }

void Button::HandlePointerUp(const PointerEvent&) { InvokeBindings(onPointerUp); }

void Button::HandleClick() {
    // Scene bindings first, then code listeners, as the scenes were built expecting.
    InvokeBindings(onClick);
    clickListeners_.Invoke(GetGame().Log());
}

}  // namespace lumivar
