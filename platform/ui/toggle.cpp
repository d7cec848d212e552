/*
 * Keeps an on/off state; clicks and both setters change it through Set, which notifies only when
 * asked to.
 */
#include "platform/ui/toggle.h"

#include "platform/core/game.h"

namespace lumivar {

void Toggle::Describe(TypeInfo<Toggle>& t) {
    DescribeWidget(t);
    t.Field("isOn", &Toggle::isOn_);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Operation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // Stored before the callbacks run, so one that sets the same state again returns at the check
    // above instead of looping.
    isOn_ = on;
    if (!notify) return;
    InvokeBindings(onValueChanged, OperationArg{isOn_});
    valueListeners_.Invoke(GetGame().Log(), isOn_);
}

void Toggle::AddValueChangedListener(const Component& owner, std::function<void(bool)> call) {
    valueListeners_.Add(owner, std::move(call));
}

void Toggle::HandleClick() { SetIsOn(!isOn_); }

}  // namespace lumivar
