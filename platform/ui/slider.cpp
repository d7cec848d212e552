/*
 * Holds a number between two ends that code or the pointer can move. FollowPointer turns presses
 * and drags into a value, and both it and the public setters end in Set, which clamps, stores and
 * notifies only on a change.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game.h"

namespace lumivar {

void Slider::Describe(TypeInfo<Slider>& t) {
    DescribeWidget(t);
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("value", &Slider::value_);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Operation("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    // std::clamp needs its bounds in order, and the two public fields may be reversed.
    const float clamped = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (clamped == value_) return;
    value_ = clamped;
    if (!notify) return;
    InvokeBindings(onValueChanged, OperationArg{value_});
    valueListeners_.Invoke(GetGame().Log(), value_);
}

float Slider::NormalizedValue() const {
    // Equal ends would divide by zero below.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::AddValueChangedListener(const Component& owner, std::function<void(float)> call) {
    valueListeners_.Add(owner, std::move(call));
}

void Slider::AfterLoad(const std::string& file, std::vector<std::string>& errors) {
    const std::string where = file + ": object '" + Object().Path() + "': ";
    // Both checks are negated comparisons, so a NaN in a field is reported too.
    if (!(minValue <= maxValue))
        errors.push_back(where + "field 'minValue': more than maxValue");
    else if (!(value_ >= minValue && value_ <= maxValue))
        errors.push_back(where + "field 'value': outside minValue to maxValue");
}

void Slider::HandlePointerDown(const PointerEvent& event) { FollowPointer(event); }

void Slider::HandlePointerDrag(const PointerEvent& event) { FollowPointer(event); }

void Slider::FollowPointer(const PointerEvent& event) {
    // Without a position and a rect of some width there is nothing to measure against, and the
    // value stays.
    if (!event.position || !event.rect || event.rect->Size().x <= 0.0f) return;
    const float t = std::clamp((event.position->x - event.rect->min.x) / event.rect->Size().x, 0.0f, 1.0f);
    // With ends 0 and 10 and a rect from x 100 to 300, a pointer at 150 gives t 0.25 and the value
    // 2.5.
    SetValue(minValue + (maxValue - minValue) * t);
}

}  // namespace lumivar
