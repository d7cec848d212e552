#include "platform/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/core/game.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"

namespace lumivar {
namespace {

constexpr std::initializer_list<Key> kUpKeys = {Key::UpArrow, Key::PadUp, Key::StickUp};
constexpr std::initializer_list<Key> kDownKeys = {Key::DownArrow, Key::PadDown, Key::StickDown};
constexpr std::initializer_list<Key> kLeftKeys = {Key::LeftArrow, Key::PadLeft, Key::StickLeft};
constexpr std::initializer_list<Key> kRightKeys = {Key::RightArrow, Key::PadRight, Key::StickRight};
constexpr std::initializer_list<Key> kActivateKeys = {Key::Return, Key::Space, Key::PadSouth};
constexpr std::initializer_list<Key> kBackKeys = {Key::Escape, Key::PadEast};

// Rows of a layout whose centres lie this close in height count as one row.
constexpr float kRowBand = 8.0f;
// A slider's range in steps of the keys.
constexpr float kSliderSteps = 10.0f;
// Off the line of a move, distance counts this much more than along it.
constexpr float kSidewaysWeight = 3.0f;

bool Navigable(const Widget& widget) {
    if (!widget.navigable || !widget.IsInteractable() || !widget.IsShown()) return false;
    // The on-screen controls of play first: they are most of what the walk meets.
    if (const auto* button = widget.As<Button>(); button != nullptr && button->IsHeldControl()) return false;
    return !(GroupEffectAt(widget.Object()).alpha <= 0.0f);
}

// Top row first, then left to right.
bool InLayoutOrder(const ScreenRect& a, const ScreenRect& b) {
    const long rowA = std::lround(a.Center().y / kRowBand);
    const long rowB = std::lround(b.Center().y / kRowBand);
    if (rowA != rowB) return rowA > rowB;
    return a.Center().x < b.Center().x;
}

bool OverlapInHeight(const ScreenRect& a, const ScreenRect& b) { return a.min.y < b.max.y && b.min.y < a.max.y; }

// Wholly past `from`'s edge on the side of a move left or right (another
// column, not a wider control of the same one).
bool Beyond(const ScreenRect& rect, const ScreenRect& from, int sign) {
    return sign > 0 ? rect.min.x >= from.max.x : rect.max.x <= from.min.x;
}

}  // namespace

FocusNavigator::FocusNavigator(InputSystem& input, UiSystem& ui) : input_(input), ui_(ui) {
    entries_.reserve(64);
    previous_.reserve(64);
    left_.reserve(kRemembered);
}

Widget* FocusNavigator::Focused() const { return focused_.Get(); }

const FocusNavigator::Entry* FocusNavigator::Find(const Widget& widget) const {
    for (const Entry& entry : entries_)
        if (entry.widget.Get() == &widget) return &entry;
    return nullptr;
}

void FocusNavigator::Collect(Game&) {
    std::swap(previous_, entries_);
    entries_.clear();
    auto visit = [&](const SceneObject& object, auto& self) -> void {
        if (!object.ActiveInHierarchy()) return;
        for (const auto& component : object.Components()) {
            auto* widget = component->As<Widget>();
            if (widget == nullptr || widget->IsDestroyed() || !Navigable(*widget)) continue;
            if (const std::optional<ScreenRect> rect = ui_.ScreenRectOf(object))
                entries_.push_back({widget->SelfRef<Widget>(), *rect});
        }
        const Transform& transform = object.GetTransform();
        for (size_t i = 0; i < transform.ChildCount(); ++i) {
            const SceneObject& child = transform.Child(i).Object();
            // A canvas of its own is walked as such.
            if (child.ActiveInHierarchy() && child.GetComponent<Canvas>() == nullptr) self(child, self);
        }
    };
    ui_.ForEachCanvasInDrawOrder([&](const Canvas& canvas) { visit(canvas.Object(), visit); });
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return InLayoutOrder(a.rect, b.rect); });
}

void FocusNavigator::FollowTheLayout() {
    // The focused control went with its panel as a page took its place: the
    // way back comes to it. A panel closed onto play (the pause menu
    // resumed) opens on its first control again.
    if (const Widget* before = focused_.Get(); before != nullptr && Find(*before) == nullptr && !entries_.empty())
        Remember(focused_);
    if (entries_.empty()) {
        focused_.Reset();
        return;
    }
    // A panel opened: the focus starts on its first control, or goes back to
    // the one that opened the page it returns from.
    const Entry* first = nullptr;
    for (const Entry& entry : entries_) {
        const bool seen = std::any_of(previous_.begin(), previous_.end(),
                                      [&](const Entry& old) { return old.widget == entry.widget; });
        if (seen) continue;
        if (first == nullptr) first = &entry;
        for (size_t i = left_.size(); i-- > 0;) {
            if (left_[i] != entry.widget) continue;
            left_.resize(i);
            focused_ = entry.widget;
            return;
        }
    }
    if (first != nullptr) {
        focused_ = first->widget;
        return;
    }
    const Widget* focused = focused_.Get();
    if (focused == nullptr || Find(*focused) == nullptr) focused_ = entries_.front().widget;
}

void FocusNavigator::Remember(const Ref<Widget>& widget) {
    if (!left_.empty() && left_.back() == widget) return;
    if (left_.size() == kRemembered) left_.erase(left_.begin());
    left_.push_back(widget);
}

bool FocusNavigator::Settled() const {
    const Widget* focused = focused_.Get();
    return focused != nullptr && std::any_of(previous_.begin(), previous_.end(), [&](const Entry& old) {
        return old.widget.Get() == focused;
    });
}

bool FocusNavigator::AnyDown(std::initializer_list<Key> keys) const {
    return std::any_of(keys.begin(), keys.end(), [&](Key key) { return input_.GetKeyDown(key); });
}

void FocusNavigator::Consume(std::initializer_list<Key> keys) {
    for (const Key key : keys) input_.ConsumeKeyDown(key);
}

FocusNavigator::Move FocusNavigator::DirectionPressed(const Game& game) {
    struct Direction {
        Move move;
        std::initializer_list<Key> keys;
    };
    const Direction directions[] = {
        {Move::Up, kUpKeys}, {Move::Down, kDownKeys}, {Move::Left, kLeftKeys}, {Move::Right, kRightKeys}};
    const double now = game.GetTime().RealTime();
    for (const Direction& d : directions) {
        if (!AnyDown(d.keys)) continue;
        Consume(d.keys);
        held_ = d.move;
        nextRepeat_ = now + kRepeatDelay;
        return d.move;
    }
    for (const Direction& d : directions) {
        if (d.move != held_) continue;
        const bool stillHeld = std::any_of(d.keys.begin(), d.keys.end(), [&](Key key) { return input_.GetKey(key); });
        if (!stillHeld) break;
        if (now + 1e-9 < nextRepeat_) return Move::None;
        nextRepeat_ += kRepeatInterval;
        return d.move;
    }
    held_ = Move::None;
    return Move::None;
}

void FocusNavigator::Step(Widget& focused, Move move) {
    const int sign = move == Move::Right ? 1 : -1;
    if (auto* slider = dynamic_cast<Slider*>(&focused)) {
        // Onto the next tenth of the range, so steps land on round values.
        const float range = slider->maxValue - slider->minValue;
        if (range <= 0.0f) return;
        const float tenths = std::round(slider->NormalizedValue() * kSliderSteps) + static_cast<float>(sign);
        const float before = slider->Value();
        slider->SetValue(slider->minValue + range * (std::clamp(tenths, 0.0f, kSliderSteps) / kSliderSteps));
        if (slider->Value() != before) ui_.NoteFocusStep();
    } else if (auto* dropdown = dynamic_cast<Dropdown*>(&focused)) {
        const int value = std::clamp(dropdown->Value() + sign, 0, std::max(dropdown->OptionCount() - 1, 0));
        if (value != dropdown->Value()) ui_.NoteFocusStep();
        dropdown->SetValue(value);
    }
}

const FocusNavigator::Entry* FocusNavigator::Nearest(const Entry& from, Move move, bool sameRow) const {
    const Vec2 origin = from.rect.Center();
    const Entry* best = nullptr;
    float bestScore = 0.0f;
    for (const Entry& entry : entries_) {
        if (&entry == &from) continue;
        const Vec2 offset = entry.rect.Center() - origin;
        float along = 0.0f;
        float sideways = 0.0f;
        switch (move) {
            case Move::Up: along = offset.y; sideways = std::abs(offset.x); break;
            case Move::Down: along = -offset.y; sideways = std::abs(offset.x); break;
            case Move::Left: along = -offset.x; sideways = std::abs(offset.y); break;
            case Move::Right: along = offset.x; sideways = std::abs(offset.y); break;
            case Move::None: return nullptr;
        }
        if (along <= 0.5f) continue;
        if (move == Move::Left || move == Move::Right) {
            if (sameRow ? !OverlapInHeight(entry.rect, from.rect) : !Beyond(entry.rect, from.rect, move == Move::Right ? 1 : -1))
                continue;
        }
        const float score = along + kSidewaysWeight * sideways;
        if (best == nullptr || score < bestScore) {
            best = &entry;
            bestScore = score;
        }
    }
    return best;
}

void FocusNavigator::MoveFocus(Move move) {
    const Widget* focused = focused_.Get();
    const Entry* from = focused != nullptr ? Find(*focused) : nullptr;
    if (from == nullptr) return;
    // Left and right keep to the row; where the row ends short (a shorter
    // column beside), they go to the nearest control of the next column.
    const bool sideways = move == Move::Left || move == Move::Right;
    const Entry* best = Nearest(*from, move, sideways);
    if (best == nullptr && sideways) best = Nearest(*from, move, false);
    if (best == nullptr) return;
    focused_ = best->widget;
    ui_.NoteFocusStep();
}

void FocusNavigator::WorkOpenList(Move move, bool keep, bool putBack) {
    Dropdown* list = ui_.OpenDropdownList();
    if (keep || putBack) {
        // Back puts the row back that the keys opened the list on.
        if (putBack && list == listOpened_.Get() && listValueAtOpen_ != list->Value()) list->SetValue(listValueAtOpen_);
        listOpened_.Reset();
        list->Hide();
        ui_.NoteControlWorked();
        return;
    }
    if (move == Move::Up || move == Move::Down) {
        const int value = std::clamp(list->Value() + (move == Move::Down ? 1 : -1), 0, std::max(list->OptionCount() - 1, 0));
        if (value != list->Value()) ui_.NoteFocusStep();
        list->SetValue(value);
    }
}

void FocusNavigator::GoBack() {
    for (const Entry& entry : entries_) {
        auto* button = dynamic_cast<Button*>(entry.widget.Get());
        if (button != nullptr && button->cancel) {
            button->Click();
            return;
        }
    }
}

void FocusNavigator::LatchInput(Game& game) {
    Collect(game);
    FollowTheLayout();
    for (const PointerState& pointer : input_.Pointers())
        if (pointer.down && pointer.aimed) shown_ = false;
    if (suspended_ || entries_.empty() || !Settled()) return;

    const Move move = DirectionPressed(game);
    const bool activate = AnyDown(kActivateKeys);
    const bool back = AnyDown(kBackKeys);
    if (activate) Consume(kActivateKeys);
    if (back) Consume(kBackKeys);
    if (move == Move::None && !activate && !back) return;
    if (!shown_) {
        shown_ = true;  // the first key after the mouse only shows where the focus is
        return;
    }

    if (ui_.OpenDropdownList() != nullptr) {
        WorkOpenList(move, activate, back);
        return;
    }
    if (back) {
        GoBack();
        return;
    }
    Widget* focused = focused_.Get();
    if (focused == nullptr) return;
    if (activate) {
        if (auto* dropdown = dynamic_cast<Dropdown*>(focused)) {
            dropdown->Show();
            ui_.NoteControlWorked();
            listOpened_ = dropdown->SelfRef<Dropdown>();
            listValueAtOpen_ = dropdown->Value();
        } else if (dynamic_cast<Slider*>(focused) == nullptr) {
            focused->Click();
        }
        return;
    }
    const bool steps = dynamic_cast<Slider*>(focused) != nullptr || dynamic_cast<Dropdown*>(focused) != nullptr;
    if (steps && (move == Move::Left || move == Move::Right))
        Step(*focused, move);
    else
        MoveFocus(move);
}

void FocusNavigator::SceneUnloading(Game&) {
    entries_.clear();
    previous_.clear();
    left_.clear();
    listOpened_.Reset();
    focused_.Reset();
    held_ = Move::None;
    suspended_ = false;  // whatever waited for a key went with the scene
}

}  // namespace lumivar
