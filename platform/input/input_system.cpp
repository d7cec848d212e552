#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/core/game.h"

namespace lumivar {

InputSystem::InputSystem() {
    // Feeding happens every frame; keep it off the allocator.
    queue_.reserve(64);
    unnamed_.reserve(16);
}

void InputSystem::PressKey(Key key) { queue_.push_back({EventKind::KeyDown, static_cast<int>(Index(key)), {}}); }
void InputSystem::ReleaseKey(Key key) { queue_.push_back({EventKind::KeyUp, static_cast<int>(Index(key)), {}}); }
void InputSystem::PressUnnamedKey(int code) { queue_.push_back({EventKind::UnnamedDown, code, {}}); }
void InputSystem::ReleaseUnnamedKey(int code) { queue_.push_back({EventKind::UnnamedUp, code, {}}); }
void InputSystem::PointerDown(Vec2 screen) { queue_.push_back({EventKind::PointerDown, 0, screen}); }
void InputSystem::PointerUp(Vec2 screen) { queue_.push_back({EventKind::PointerUp, 0, screen}); }
void InputSystem::PointerMove(Vec2 screen) {
    // A mouse reports many moves a frame; only the last of a run matters.
    if (!queue_.empty() && queue_.back().kind == EventKind::PointerMove)
        queue_.back().position = screen;
    else
        queue_.push_back({EventKind::PointerMove, 0, screen});
}
void InputSystem::ReleaseAll() { queue_.push_back({EventKind::ReleaseAll, 0, {}}); }

void InputSystem::BeginLatch(ButtonState& state) {
    state.down = false;
    state.up = false;
    if (state.releasePending) {
        state.releasePending = false;
        state.held = false;
        state.up = true;
    }
}

bool InputSystem::ApplyDown(ButtonState& state) {
    if (state.releasePending) {  // down, up and down again before one latch: still held
        state.releasePending = false;
        return false;
    }
    if (state.held) return false;
    state.held = true;
    state.down = true;
    return true;
}

bool InputSystem::ApplyUp(ButtonState& state) {
    if (!state.held || state.releasePending) return false;
    if (state.down) {  // went down in this very latch: held for this frame, up in the next
        state.releasePending = true;
        return false;
    }
    state.held = false;
    state.up = true;
    return true;
}

InputSystem::UnnamedKey* InputSystem::FindUnnamed(int code) {
    for (UnnamedKey& key : unnamed_)
        if (key.code == code) return &key;
    return nullptr;
}

void InputSystem::Apply(const Event& event) {
    switch (event.kind) {
    case EventKind::KeyDown:
        ApplyDown(keys_[event.code]);
        break;
    case EventKind::KeyUp:
        ApplyUp(keys_[event.code]);
        break;
    case EventKind::UnnamedDown: {
        UnnamedKey* key = FindUnnamed(event.code);
        if (key == nullptr) {
            unnamed_.push_back({event.code, {}});
            key = &unnamed_.back();
        }
        ApplyDown(key->state);
        break;
    }
    case EventKind::UnnamedUp:
        if (UnnamedKey* key = FindUnnamed(event.code)) ApplyUp(key->state);
        break;
    case EventKind::PointerDown:
        pointer_.position = event.position;
        if (ApplyDown(pointer_.button)) pointer_.pressPosition = event.position;
        break;
    case EventKind::PointerUp:
        pointer_.position = event.position;
        if (ApplyUp(pointer_.button)) pointer_.releasePosition = event.position;
        else if (pointer_.button.releasePending) pointer_.pendingReleasePosition = event.position;
        break;
    case EventKind::PointerMove:
        pointer_.position = event.position;
        break;
    case EventKind::ReleaseAll:
        for (ButtonState& key : keys_) ApplyUp(key);
        for (UnnamedKey& key : unnamed_) ApplyUp(key.state);
        if (ApplyUp(pointer_.button)) pointer_.releasePosition = pointer_.position;
        else if (pointer_.button.releasePending) pointer_.pendingReleasePosition = pointer_.position;
        break;
    }
}

void InputSystem::LatchInput(Game& game) {
    for (ButtonState& key : keys_) BeginLatch(key);
    std::erase_if(unnamed_, [](const UnnamedKey& key) { return !key.state.held && !key.state.releasePending; });
    for (UnnamedKey& key : unnamed_) BeginLatch(key.state);
    if (pointer_.button.releasePending) pointer_.releasePosition = pointer_.pendingReleasePosition;
    BeginLatch(pointer_.button);

    for (const Event& event : queue_) Apply(event);
    queue_.clear();
    latchedFrame_ = game.GetTime().FrameCount();
}

bool InputSystem::AnyKey() const {
    if (pointer_.button.held) return true;
    for (const ButtonState& key : keys_)
        if (key.held) return true;
    for (const UnnamedKey& key : unnamed_)
        if (key.state.held) return true;
    return false;
}

float InputSystem::GetAxis(Axis axis) const {
    const bool negative = GetKey(axis == Axis::Horizontal ? Key::LeftArrow : Key::DownArrow);
    const bool positive = GetKey(axis == Axis::Horizontal ? Key::RightArrow : Key::UpArrow);
    return static_cast<float>(positive) - static_cast<float>(negative);
}

}  // namespace lumivar
