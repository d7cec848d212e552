/*
 * Each frame's pointer states become press, drag, release and click calls on widgets, and the same
 * layout code that answers where an object is on the screen decides which widget lies under a
 * point. LatchInput keeps one entry in presses_ for each pointer that is down, so a drag or
 * release goes to the widget that took the press, wherever the pointer has moved since. An open
 * dropdown list is handled ahead of the widgets, through openDropdown_. Layout is worked out anew
 * from the scene tree at every query, so nothing has to be refreshed when an object moves.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/game.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/widget.h"

namespace lumivar {

UiSystem::UiSystem(InputSystem& input) : input_(input) {
    // Starting capacity only, not a limit.
    canvases_.reserve(16);
    presses_.reserve(12);
}

void UiSystem::LatchInput(Game& game) {
    // Pointer states from an earlier frame would repeat presses and releases that were already
    // routed.
    if (input_.LatchedFrame() != game.GetTime().FrameCount())
        throw std::logic_error("UiSystem ran before the InputSystem latched this frame: add the input module first");

    // Controls that left the screen while held let go before anything new happens.
    for (HeldPointer& held : presses_) ReleaseIfLost(held.widget);

    for (const PointerState& pointer : input_.Pointers()) {
        if (!pointer.aimed) continue;
        // A release before a press: a pointer that came up and went down
        // again in one frame ends its old press first. A drag is reported
        // for any movement since the last frame, also the one that ended in
        // the release.
        if (pointer.up) {
            if (HeldPointer* held = FindHeld(pointer.id)) {
                const Vec2 at = pointer.releasePosition;
                // Brings the widget to the release point first, so its last drag and its
                // pointer-up agree on the position.
                if (at != held->last) Drag(*held, at);
                Release(*held, at);
            }
            // The entry goes only after Release is done with it, because erasing shifts the vector
            // and would leave `held` pointing at the wrong entry.
            std::erase_if(presses_, [&](const HeldPointer& h) { return h.pointer == pointer.id; });
        }
        if (pointer.down) {
            HeldPointer* held = FindHeld(pointer.id);
            // An entry still there from an earlier press is reused, which keeps one entry per
            // pointer. A new one is made even when the press then hits no widget; its drags and
            // release find an empty reference and do nothing.
            if (held == nullptr) held = &presses_.emplace_back(HeldPointer{pointer.id, {}, -1, {}});
            held->last = pointer.pressPosition;
            Press(game, *held, pointer.pressPosition);  // nothing a press calls can change presses_
        }
        if (pointer.held) {
            if (HeldPointer* held = FindHeld(pointer.id); held != nullptr && pointer.position != held->last) {
                Drag(*held, pointer.position);
                held->last = pointer.position;
            }
        }
    }
}

UiSystem::HeldPointer* UiSystem::FindHeld(PointerId pointer) {
    for (HeldPointer& held : presses_)
        if (held.pointer == pointer) return &held;
    return nullptr;
}

// --- layout -------------------------------------------------------------

bool UiSystem::LayoutIn(const SceneObject& object, ScreenRect& rect, float& scale) const {
    // Recurses up to the outermost canvas first, then places each rectangle inside its parent's on
    // the way back down. `scale` is set once, by that outermost canvas, so a nested canvas is laid
    // out like any other object and its own scale factor is not used.
    const Transform* parent = object.GetTransform().Parent();
    ScreenRect parentRect;
    if (parent != nullptr && LayoutIn(parent->Object(), parentRect, scale)) {
        const UiRect* own = object.GetComponent<UiRect>();
        rect = own != nullptr ? own->Place(parentRect) : parentRect;
        return true;
    }
    // Nothing above lays this object out: it is the outermost canvas, or not UI at all.
    const Canvas* canvas = object.GetComponent<Canvas>();
    if (canvas == nullptr) return false;
    scale = canvas->ScaleFactor(screenSize_);
    // Dividing turns screen pixels into reference pixels: a 1920x1080 screen at scale 2 gives a
    // 960x540 root. ScreenRectOf multiplies the final rectangle by the same scale.
    rect = {Vec2(0.0f), screenSize_ / scale};
    return true;
}

std::optional<ScreenRect> UiSystem::ScreenRectOf(const SceneObject& object) const {
    ScreenRect rect;
    float scale = 1.0f;
    if (!LayoutIn(object, rect, scale)) return std::nullopt;
    return rect.Scaled(scale);
}

void UiSystem::SortCanvases() const {
    std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        // std::sort does not keep equal elements in order, so the sequence number settles ties and
        // the order stays the same from one sort to the next.
        return a.sequence < b.sequence;
    });
}

void UiSystem::CanvasesInDrawOrder(std::vector<Canvas*>& out) const {
    SortCanvases();
    out.clear();
    for (const CanvasEntry& entry : canvases_) out.push_back(entry.canvas);
}

bool UiSystem::Reaches(const Widget& widget, Vec2 screen) const {
    // The flag checks come first because the rectangle costs a climb through the parents.
    if (!widget.IsInteractable() || !GroupEffectAt(widget.Object()).blocksRaycasts) return false;
    const std::optional<ScreenRect> rect = ScreenRectOf(widget.Object());
    return rect && rect->Contains(screen);
}

Widget* UiSystem::TopmostIn(const SceneObject& node, Vec2 screen, bool layerRoot) const {
    // Returning here drops the whole subtree, so children of an inactive object are not searched.
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) return nullptr;
    // A nested canvas is searched from its own entry in canvases_, at its own sorting order.
    // `layerRoot` exempts the canvas the search started from, which would otherwise reject itself.
    if (!layerRoot && node.GetComponent<Canvas>() != nullptr) return nullptr;  // a layer of its own
    // Later children are drawn over earlier ones and over their parent.
    const Transform& transform = node.GetTransform();
    // The test runs before the decrement, so the unsigned index goes from the last child to 0 and
    // the loop is skipped when there are none.
    for (size_t i = transform.ChildCount(); i-- > 0;)
        if (Widget* widget = TopmostIn(transform.Child(i).Object(), screen, false)) return widget;
    Widget* widget = node.GetComponent<Widget>();
    return widget != nullptr && Reaches(*widget, screen) ? widget : nullptr;
}

Widget* UiSystem::WidgetAt(Vec2 screen) const {
    SortCanvases();
    for (size_t i = canvases_.size(); i-- > 0;)
        if (Widget* widget = TopmostIn(canvases_[i].canvas->Object(), screen, true)) return widget;
    return nullptr;
}

// --- the open dropdown list -----------------------------------------------

void UiSystem::OpenDropdown(Dropdown& dropdown) { openDropdown_ = dropdown.SelfRef<Dropdown>(); }

void UiSystem::CloseDropdown(const Dropdown& dropdown) {
    // A dropdown can close only its own list, not one that another dropdown has opened since.
    if (OpenDropdownIs(dropdown)) openDropdown_ = {};
}

Dropdown* UiSystem::OpenDropdownList() const { return openDropdown_.Get(); }

bool UiSystem::OpenDropdownIs(const Dropdown& dropdown) const { return openDropdown_.Get() == &dropdown; }

std::optional<ScreenRect> UiSystem::DropdownRowRect(const Dropdown& dropdown, int row) const {
    const int rows = dropdown.OptionCount();
    if (row < 0 || row >= rows) return std::nullopt;
    const std::optional<ScreenRect> own = ScreenRectOf(dropdown.Object());
    if (!own) return std::nullopt;
    const float height = own->Size().y;
    const float listHeight = height * static_cast<float>(rows);
    // For a dropdown from y 100 to 140 with 3 rows the list is 120 high. Below it would end at
    // -20, so it goes above with its top at 260: row 0 spans 220 to 260 and row 2 spans 140 to
    // 180. When neither side has room it hangs below and runs off the screen.
    const bool fitsBelow = own->min.y - listHeight >= 0.0f;
    const bool fitsAbove = own->max.y + listHeight <= screenSize_.y;
    // Row 0 is always the top row of the list.
    const float top = fitsBelow || !fitsAbove ? own->min.y : own->max.y + listHeight;
    const float rowTop = top - height * static_cast<float>(row);
    return ScreenRect{{own->min.x, rowTop - height}, {own->max.x, rowTop}};
}

int UiSystem::DropdownRowAt(const Dropdown& dropdown, Vec2 screen) const {
    for (int row = 0; row < dropdown.OptionCount(); ++row) {
        const std::optional<ScreenRect> rect = DropdownRowRect(dropdown, row);
        if (rect && rect->Contains(screen)) return row;
    }
    return -1;
}

// --- canvases -------------------------------------------------------------

void UiSystem::AddCanvas(Canvas& canvas) { canvases_.push_back({&canvas, nextSequence_++}); }

void UiSystem::RemoveCanvas(const Canvas& canvas) {
    std::erase_if(canvases_, [&](const CanvasEntry& entry) { return entry.canvas == &canvas; });
}

// --- pointer routing ------------------------------------------------------

void UiSystem::Press(Game& game, HeldPointer& held, Vec2 screen) {
    held.widget = {};
    held.row = -1;
    // The open list is asked before any widget and uses up the press either way, so neither a
    // widget beside it nor the tap handler gets it.
    if (Dropdown* open = openDropdown_.Get()) {
        const int row = open->IsInteractable() ? DropdownRowAt(*open, screen) : -1;
        if (row >= 0) {
            held.widget = open->SelfRef<Widget>();
            held.row = row;
        } else {
            // The held widget stays empty, so the release clicks nothing. A press on the dropdown
            // itself therefore closes the list without opening it again on release.
            openDropdown_ = {};  // a press beside the open list only closes it
        }
        return;
    }

    Widget* widget = WidgetAt(screen);
    if (widget == nullptr) {
        if (!tapHandler_) return;
        try {
            tapHandler_(screen);
        } catch (const MissingReference& e) {
            // A missing reference costs only this tap, and the remaining pointers are still
            // routed. Other exceptions pass through.
            game.Log().Write(std::string("MissingReference in a tap: ") + e.what());
        }
        return;
    }
    held.widget = widget->SelfRef<Widget>();
    widget->PointerDown({screen, ScreenRectOf(widget->Object())});
}

void UiSystem::Drag(const HeldPointer& held, Vec2 screen) {
    Widget* widget = held.widget.Get();
    // A press on a list row is not a drag of the dropdown; only the row under the release counts.
    if (widget == nullptr || held.row >= 0) return;
    widget->PointerDrag({screen, ScreenRectOf(widget->Object())});
}

void UiSystem::Release(HeldPointer& held, Vec2 screen) {
    // The entry is emptied before any handler runs, so the press cannot be released a second time
    // through it.
    const Ref<Widget> pressed = held.widget;
    const int row = held.row;
    held.widget = {};
    held.row = -1;
    Widget* widget = pressed.Get();
    if (widget == nullptr) return;

    if (row >= 0) {  // a row of the open list: picking it selects it and closes the list
        auto* dropdown = dynamic_cast<Dropdown*>(widget);
        // The pick counts only if this list is still open and the pointer comes up on the row it
        // went down on. Sliding to another row selects nothing and leaves the list open.
        if (dropdown == nullptr || !OpenDropdownIs(*dropdown) || DropdownRowAt(*dropdown, screen) != row) return;
        // Closed before the value is set, so a list opened by something SetValue sets off would
        // not be wiped afterwards.
        openDropdown_ = {};
        dropdown->SetValue(row);
        return;
    }

    widget->PointerUp({screen, ScreenRectOf(widget->Object())});
    // The release's operations may have moved, locked or destroyed the widget.
    widget = pressed.Get();
    // The hit test is repeated after the pointer-up, so a widget that has moved away, been covered
    // or been locked gets no click.
    if (widget != nullptr && WidgetAt(screen) == widget) widget->Click();
}

}  // namespace lumivar
