#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/engine_module.h"
#include "platform/core/handle.h"
#include "platform/core/types.h"
#include "platform/input/input_system.h"
#include "platform/ui/screen_rect.h"

namespace lumivar {

class Canvas;
class Dropdown;
class SceneObject;
class Widget;

// Lays out the canvases on the screen and routes the pointer to widgets.
//
// Runs in phase 1 after the InputSystem has latched the frame's input (it
// checks, and throws std::logic_error on the first frame if the modules were
// added the other way round). A press goes to the topmost interactable
// widget under the pointer: canvases by sorting order, within a canvas
// later siblings (and children) above earlier ones. Widgets that are not
// interactable, or lie under a canvas group that lets rays through, are
// transparent to the pointer. A press no widget takes is a tap on the world.
// The release goes to the widget that took the press, and is a click when
// it comes up over that same widget. Each pointer (the mouse, every finger)
// has a press of its own, so one finger can hold a control while another
// taps. A widget that leaves the screen while held (its object or canvas
// switched off) gets its release at the next latch, and the pointer's own
// release later does nothing.
class UiSystem : public EngineModule {
public:
    explicit UiSystem(InputSystem& input);

    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    Vec2 ScreenSize() const { return screenSize_; }
    // Gets the presses that hit no widget; the app aims them at the world.
    void SetTapHandler(std::function<void(Vec2 screen)> handler) { tapHandler_ = std::move(handler); }

    void LatchInput(Game& game) override;

    // --- layout ---------------------------------------------------------
    // The object's rectangle in screen pixels, if it lies under a canvas.
    std::optional<ScreenRect> ScreenRectOf(const SceneObject& object) const;
    // The live canvases, bottom one first; the visitor form copies nothing.
    void CanvasesInDrawOrder(std::vector<Canvas*>& out) const;
    template <typename F>
    void ForEachCanvasInDrawOrder(F&& visit) const {
        SortCanvases();
        for (const CanvasEntry& entry : canvases_) visit(*entry.canvas);
    }
    // The widget a press at `screen` would reach, or nullptr.
    Widget* WidgetAt(Vec2 screen) const;

    // --- what the player did with the menus, for their sounds ---------------
    // Counts since the game began: controls worked (a button clicked, a
    // toggle flipped, a list opened or closed; not the held controls of play)
    // and steps of the keys' focus (to another control, or a slider or a
    // list by one).
    unsigned long long ControlsWorked() const { return controlsWorked_; }
    unsigned long long FocusSteps() const { return focusSteps_; }
    void NoteControlWorked() { ++controlsWorked_; }
    void NoteFocusStep() { ++focusSteps_; }

    // --- the open dropdown list ---------------------------------------------
    // Rows hang below the dropdown, one dropdown-height each, or above it when
    // they only fit there; while a list is open a press beside it closes it.
    void OpenDropdown(Dropdown& dropdown);
    void CloseDropdown(const Dropdown& dropdown);
    bool OpenDropdownIs(const Dropdown& dropdown) const;
    Dropdown* OpenDropdownList() const;
    std::optional<ScreenRect> DropdownRowRect(const Dropdown& dropdown, int row) const;

    // --- called by canvases as they go live and stop ------------------------
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(const Canvas& canvas);

private:
    struct CanvasEntry {
        Canvas* canvas;
        unsigned long long sequence;  // ties in sorting order go to the later one
    };

    bool LayoutIn(const SceneObject& object, ScreenRect& rect, float& scale) const;
    void SortCanvases() const;
    Widget* TopmostIn(const SceneObject& node, Vec2 screen, bool layerRoot) const;
    bool Reaches(const Widget& widget, Vec2 screen) const;
    int DropdownRowAt(const Dropdown& dropdown, Vec2 screen) const;

    // What one pointer holds.
    struct HeldPointer {
        PointerId pointer;
        Ref<Widget> widget;  // the widget that took it; empty if none did or it was released already
        int row = -1;        // the row of the open list it went down on, or -1
        Vec2 last{0.0f};     // drags are reported when the pointer moves
    };

    HeldPointer* FindHeld(PointerId pointer);
    void Press(Game& game, HeldPointer& held, Vec2 screen);
    void Drag(const HeldPointer& held, Vec2 screen);
    void Release(HeldPointer& held, Vec2 screen);

    InputSystem& input_;
    Vec2 screenSize_{1920.0f, 1080.0f};
    std::function<void(Vec2)> tapHandler_;

    mutable std::vector<CanvasEntry> canvases_;  // sorted on use: sorting orders may change
    unsigned long long nextSequence_ = 0;

    std::vector<HeldPointer> presses_;  // one per pointer held, in the order they went down
    Ref<Dropdown> openDropdown_;
    unsigned long long controlsWorked_ = 0, focusSteps_ = 0;
};

}  // namespace lumivar
