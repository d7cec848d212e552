#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/reflection.h"
#include "platform/core/types.h"
#include "platform/ui/screen_rect.h"

namespace lumivar {

// Where a pointer event happened: the pointer's screen point and the
// widget's screen rectangle, both absent for events from the input script,
// which acts on a widget by name rather than by position.
struct PointerEvent {
    std::optional<Vec2> position;
    std::optional<ScreenRect> rect;
};

// What buttons, dropdowns, sliders and toggles share: the interactable flag
// and the pointer events the UI system routes to them.
class Widget : public Behaviour {
public:
    bool interactable = true;  // false: the widget ignores the pointer and clicks (greyed out)
    bool navigable = true;     // false: the keys' focus passes it by (a button of play, such as the pause button)

    Widget() = default;
    // A copy (a spawned template) starts unpressed.
    Widget(const Widget& other) : Behaviour(other), interactable(other.interactable), navigable(other.navigable) {}

    // Adds the shared fields and operations to a widget type's description.
    template <typename T>
    static void DescribeWidget(TypeInfo<T>& t) {
        t.Field("interactable", &Widget::interactable);
        t.Field("navigable", &Widget::navigable);
        t.Operation("SetInteractable", &Widget::SetInteractable);
    }

    void SetInteractable(bool value) { interactable = value; }
    // Enabled, active, interactable and under no canvas group that forbids it.
    bool IsInteractable() const;
    // Whether a press may start now; a refused press is not held and gets no
    // release (a button drawn locked meanwhile).
    virtual bool TakesPressNow() const { return true; }

    // Each event does nothing unless the widget is interactable, except the
    // pointer-up, which reaches any live widget that took the press: a
    // control that went down must come up even if it was locked meanwhile,
    // or it would stay held. A press refused is followed by no release;
    // PointerDown says whether the press was taken.
    bool PointerDown(const PointerEvent& event);
    void PointerDrag(const PointerEvent& event);
    void PointerUp(const PointerEvent& event);
    void Click();

    // On the screen to be held: live and under no switched-off canvas.
    bool IsShown() const;
    // Ends a press that this widget took and then left the screen with (its
    // object or canvas switched off): the release runs as a pointer-up's
    // would, live or not, so a held control never stays held and the
    // character does not walk on.
    void ReleaseLostPress();

    // A widget destroyed while held gives its releases itself, since its
    // holders can no longer reach it; not when the whole scene goes.
    void OnDestroy() override;

protected:
    virtual void HandlePointerDown(const PointerEvent&) {}
    virtual void HandlePointerDrag(const PointerEvent&) {}
    virtual void HandlePointerUp(const PointerEvent&) {}
    virtual void HandleClick() {}

    // Calls each binding with the widget's value.
    void InvokeBindings(const std::vector<OperationBinding>& bindings, const OperationArg& value = {});

private:
    int heldPresses_ = 0;  // presses taken and not yet released, one per pointer, key or script
};

// For whatever holds a press on a widget (a pointer, a key, the input
// script): once the widget has left the screen, ends the press and empties
// `held`. A destroyed widget has already given its release.
void ReleaseIfLost(Ref<Widget>& held);

}  // namespace lumivar
