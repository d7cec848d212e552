#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/binding.h"
#include "platform/ui/ui_listeners.h"
#include "platform/ui/widget.h"

namespace lumivar {

// A horizontal slider from `minValue` at its left edge to `maxValue` at its
// right; pressing or dragging on it moves the value to the pointer.
class Slider : public Widget {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    std::vector<OperationBinding> onValueChanged;  // called with the new value whenever it changes

    static void Describe(TypeInfo<Slider>& t);

    float Value() const { return value_; }
    // Sets the value clamped to [minValue, maxValue] and, if that changed it,
    // tells the bindings and listeners. NaN is ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;

    void AddValueChangedListener(const Component& owner, std::function<void(float)> call);
    void RemoveValueChangedListeners(const Component& owner) { valueListeners_.RemoveAll(owner); }

    void AfterLoad(const std::string& file, std::vector<std::string>& errors) override;

protected:
    void HandlePointerDown(const PointerEvent& event) override;
    void HandlePointerDrag(const PointerEvent& event) override;

private:
    void Set(float value, bool notify);
    void FollowPointer(const PointerEvent& event);

    float value_ = 0.0f;  // always within [minValue, maxValue]
    UiListeners<float> valueListeners_;
};

}  // namespace lumivar
