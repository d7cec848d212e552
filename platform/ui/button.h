#pragma once

#include <functional>
#include <vector>

#include "platform/core/binding.h"
#include "platform/ui/ui_listeners.h"
#include "platform/ui/widget.h"

namespace lumivar {

// A push button. A click is a pointer press and release on the same button
// (or a `click` in the input script). The on-screen movement controls bind
// their press and release instead.
class Button : public Widget {
public:
    std::vector<OperationBinding> onClick;        // called on every click
    std::vector<OperationBinding> onPointerDown;  // called when the pointer goes down on it
    std::vector<OperationBinding> onPointerUp;    // called when that press comes up, wherever
    bool cancel = false;  // the panel's way back: Escape or the gamepad's east button click it while it is shown

    static void Describe(TypeInfo<Button>& t);

    // Code that wants to hear clicks; the call stops once `owner` is destroyed.
    void AddClickListener(const Component& owner, std::function<void()> call);
    void RemoveClickListeners(const Component& owner) { clickListeners_.RemoveAll(owner); }

    // A button that acts on its press works the world (walk, jump), and the
    // pause stops the world: it takes no press while the time scale is held.
    // Buttons that act on a click, the pause panel's among them, still work.
    bool TakesPressNow() const override;
    // Held rather than clicked: an on-screen control of play, which the
    // keys work through their actions, not through the menus' focus.
    bool IsHeldControl() const { return !onPointerDown.empty() || !onPointerUp.empty(); }

protected:
    void HandlePointerDown(const PointerEvent& event) override;
    void HandlePointerUp(const PointerEvent& event) override;
    void HandleClick() override;

private:
    UiListeners<> clickListeners_;
};

}  // namespace lumivar
