#include "app/desktop/ui_painter.h"

#include <algorithm>
#include <optional>

#include "app/desktop/on_screen_controls.h"
#include "app/desktop/shapes.h"
#include "app/desktop/surface_rows.h"
#include "app/desktop/text.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "shell/pause_manager.h"

namespace lumivar {

namespace {

// Dark widgets: the game's labels are white, and read only on a dark fill.
const Color kWidgetFill{0.30f, 0.33f, 0.40f, 0.92f};
const Color kWidgetFillLocked{0.20f, 0.21f, 0.24f, 0.55f};
const Color kWidgetEdge{0.55f, 0.58f, 0.64f, 1.0f};
const Color kMark{0.92f, 0.93f, 0.95f, 1.0f};  // toggle marks, slider handles, a dropdown's arrow and choice
const Color kTrack{0.35f, 0.36f, 0.40f, 0.9f};
const Color kTrackFill{0.30f, 0.55f, 0.85f, 1.0f};
const Color kListRow{0.95f, 0.95f, 0.96f, 0.98f};
const Color kListRowSelected{0.70f, 0.80f, 0.95f, 0.98f};
const Color kListText{0.10f, 0.10f, 0.12f, 1.0f};
const Color kPauseDim{0.0f, 0.0f, 0.0f, 0.55f};  // over the game while it is paused
const Color kLock{0.75f, 0.77f, 0.82f, 0.9f};       // a locked button's padlock
constexpr float kLockedTextShare = 0.4f;           // how much of its text a locked button shows

// Multiplies the colour's own alpha by the group's: 0.92 under a group at 0.5 gives 0.46. Only the
// colour's alpha is clamped here.
Color Faded(Color colour, float alpha) {
    colour.a = std::clamp(colour.a, 0.0f, 1.0f) * alpha;
    return colour;
}

TextAlign HorizontalOf(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft: return TextAlign::Left;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight: return TextAlign::Right;
        default: return TextAlign::Centre;
    }
}

TextVerticalAlign VerticalOf(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight: return TextVerticalAlign::Top;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight: return TextVerticalAlign::Bottom;
        default: return TextVerticalAlign::Middle;
    }
}

// The scale of the canvas that lays `object` out: the outermost one above it.
float LayoutScale(const SceneObject& object, const UiSystem& ui) {
    const Canvas* outermost = nullptr;
    // The walk goes on to the root and each canvas found replaces the last, so the topmost one
    // wins; with none at all the scale is 1.
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
        if (const Canvas* canvas = t->Object().GetComponent<Canvas>()) outermost = canvas;
    return outermost != nullptr ? outermost->ScaleFactor(ui.ScreenSize()) : 1.0f;
}

}  // namespace

SDL_FRect UiPainter::ToSurface(const ScreenRect& rect) const { return SurfaceFromScreen(rect, screenHeight_); }

void UiPainter::Draw(const UiSystem& ui) {
    screenHeight_ = ui.ScreenSize().y;
    ui.CanvasesInDrawOrder(canvases_);
    for (const Canvas* canvas : canvases_) {
        if (!canvas->IsLive()) continue;
        DrawNode(ui, canvas->Object(), LayoutScale(canvas->Object(), ui), true);
    }
    if (const Dropdown* open = ui.OpenDropdownList(); open != nullptr && open->IsLive()) DrawOpenList(ui, *open);
}

void UiPainter::DrawNode(const UiSystem& ui, const SceneObject& node, float scale, bool layerRoot) {
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) return;
    if (!layerRoot && node.GetComponent<Canvas>() != nullptr) return;  // drawn as a layer of its own
    if (!controls_.Shown() && OnScreenControls::IsControl(node)) return;
    if (const PauseManager* pause = node.GetComponent<PauseManager>(); pause != nullptr && pause->IsLive() && pause->paused)
        shapes_.FillRect({0.0f, 0.0f, ui.ScreenSize().x, screenHeight_}, kPauseDim);
    if (const std::optional<ScreenRect> rect = ui.ScreenRectOf(node)) DrawWidgets(node, ToSurface(*rect), scale);
    // What a locked button says is dimmed with it.
    const float outerDim = dim_;
    if (const Button* button = node.GetComponent<Button>(); button != nullptr && button->IsLive() && !button->IsInteractable())
        dim_ *= kLockedTextShare;
    const Transform& transform = node.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) DrawNode(ui, transform.Child(i).Object(), scale, false);
    dim_ = outerDim;
}

void UiPainter::DrawPadlock(const SDL_FRect& box, float alpha) {
    // At the right end of the box: a shackle over a body, in the edge's colour.
    const float size = box.h * 0.42f;
    const float x = box.x + box.w - box.h * 0.5f - size * 0.5f, y = box.y + (box.h - size) * 0.5f;
    const Color colour = Faded(kLock, alpha);
    const float bar = std::max(1.0f, size * 0.14f);
    shapes_.FillRect({x + size * 0.18f, y, bar, size * 0.5f}, colour);
    shapes_.FillRect({x + size * 0.82f - bar, y, bar, size * 0.5f}, colour);
    shapes_.FillRect({x + size * 0.18f, y, size * 0.64f, bar}, colour);
    shapes_.FillRect({x, y + size * 0.42f, size, size * 0.58f}, colour);
}

void UiPainter::DrawWidgets(const SceneObject& node, const SDL_FRect& box, float scale) {
    float alpha = -1.0f;  // the canvas groups' alpha, looked up once something here draws
    auto groupAlpha = [&] {
        if (alpha < 0.0f) alpha = GroupEffectAt(node).alpha;
        return alpha;
    };

    for (const auto& component : node.Components()) {
        if (!component->IsLive()) continue;
        const Component* c = component.get();
        if (const auto* panel = dynamic_cast<const Panel*>(c)) {
            if (groupAlpha() > 0.0f) shapes_.FillRect(box, Faded(panel->color, groupAlpha()));
        } else if (const auto* widget = dynamic_cast<const Widget*>(c)) {
            if (groupAlpha() <= 0.0f) return;
            const Color fill = Faded(widget->IsInteractable() && widget->TakesPressNow() ? kWidgetFill : kWidgetFillLocked, groupAlpha());
            const Color edge = Faded(kWidgetEdge, groupAlpha());
            const float thickness = std::max(1.0f, 2.0f * scale);

            if (const auto* toggle = dynamic_cast<const Toggle*>(widget)) {
                const float side = std::min(box.w, box.h) * 0.8f;
                const SDL_FRect square{box.x + (box.h - side) * 0.5f, box.y + (box.h - side) * 0.5f, side, side};
                shapes_.FillRect(square, fill);
                shapes_.OutlineRect(square, edge, thickness);
                if (toggle->IsOn()) {
                    const float inset = side * 0.25f;
                    shapes_.FillRect({square.x + inset, square.y + inset, side - 2 * inset, side - 2 * inset},
                                     Faded(kMark, groupAlpha()));
                }
            } else if (const auto* slider = dynamic_cast<const Slider*>(widget)) {
                const float t = std::clamp(slider->NormalizedValue(), 0.0f, 1.0f);
                const float trackHeight = std::max(2.0f, box.h * 0.25f);
                const SDL_FRect track{box.x, box.y + (box.h - trackHeight) * 0.5f, box.w, trackHeight};
                shapes_.FillRect(track, Faded(kTrack, groupAlpha()));
                shapes_.FillRect({track.x, track.y, track.w * t, track.h}, Faded(kTrackFill, groupAlpha()));
                const Vec2 handle(box.x + box.w * t, box.y + box.h * 0.5f);
                shapes_.FillDisc(handle, box.h * 0.45f, Faded(kMark, groupAlpha()));
            } else {
                shapes_.FillRect(box, fill);
                shapes_.OutlineRect(box, edge, thickness);
                if (!widget->IsInteractable() && dynamic_cast<const Button*>(widget) != nullptr && box.w > box.h * 2.0f)
                    DrawPadlock(box, groupAlpha());
                if (const auto* dropdown = dynamic_cast<const Dropdown*>(widget)) {
                    // The opening arrow, and the choice itself when no label shows it.
                    const float size = std::min(box.h * 0.3f, box.w * 0.1f);
                    const Vec2 tip(box.x + box.w - size * 2.0f, box.y + box.h * 0.5f + size * 0.5f);
                    const Vec2 arrow[3] = {{tip.x - size, tip.y - size}, {tip.x + size, tip.y - size}, tip};
                    shapes_.FillPolygon(arrow, Faded(kMark, groupAlpha()));
                    if (!dropdown->captionText && dropdown->Value() >= 0 && dropdown->Value() < dropdown->OptionCount())
                        text_.Draw(dropdown->Options()[dropdown->Value()],
                                   {box.x + box.h * 0.3f, box.y, box.w - size * 4.0f - box.h * 0.3f, box.h},
                                   static_cast<int>(box.h * 0.5f), Faded(kMark, groupAlpha()), TextAlign::Left);
                }
            }
        } else if (const auto* label = dynamic_cast<const TextLabel*>(c)) {
            if (groupAlpha() <= 0.0f) return;
            text_.Draw(label->text, box, static_cast<int>(static_cast<float>(label->fontSize) * scale + 0.5f),
                       Faded(label->color, groupAlpha() * dim_), HorizontalOf(label->alignment), VerticalOf(label->alignment));
        }
    }
}

void UiPainter::DrawOpenList(const UiSystem& ui, const Dropdown& dropdown) {
    const float scale = LayoutScale(dropdown.Object(), ui);
    // May be null; the rows then take half their height as the text size instead of the caption's
    // scaled font size.
    const TextLabel* caption = dropdown.captionText.Get();
    for (int row = 0; row < dropdown.OptionCount(); ++row) {
        const std::optional<ScreenRect> rect = ui.DropdownRowRect(dropdown, row);
        if (!rect) continue;
        const SDL_FRect box = ToSurface(*rect);
        shapes_.FillRect(box, row == dropdown.Value() ? kListRowSelected : kListRow);
        shapes_.OutlineRect(box, kWidgetEdge, 1.0f);
        const int pixelSize = caption != nullptr ? static_cast<int>(static_cast<float>(caption->fontSize) * scale + 0.5f)
                                                 : static_cast<int>(box.h * 0.5f);
        // The text is inset by 0.3 of the row's height on both sides: a row 200 by 30 leaves it
        // 182, starting at 9.
        text_.Draw(dropdown.Options()[row], {box.x + box.h * 0.3f, box.y, box.w - box.h * 0.6f, box.h}, pixelSize,
                   kListText, TextAlign::Left);
    }
}

}  // namespace lumivar
