#pragma once

#include <functional>
#include <vector>

#include "platform/core/binding.h"
#include "platform/ui/ui_listeners.h"
#include "platform/ui/widget.h"

namespace lumivar {

// An on/off switch; a click flips it.
class Toggle : public Widget {
public:
    std::vector<OperationBinding> onValueChanged;  // called with the new state whenever it changes

    static void Describe(TypeInfo<Toggle>& t);

    bool IsOn() const { return isOn_; }
    // Sets the state and, if that changed it, tells the bindings and listeners.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void AddValueChangedListener(const Component& owner, std::function<void(bool)> call);
    void RemoveValueChangedListeners(const Component& owner) { valueListeners_.RemoveAll(owner); }

protected:
    void HandleClick() override;

private:
    void Set(bool on, bool notify);

    bool isOn_ = true;
    UiListeners<bool> valueListeners_;
};

}  // namespace lumivar
