#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/core/game.h"

namespace lumivar {

InputSystem::InputSystem() {
    // Feeding happens every frame; keep it off the allocator.
    queue_.reserve(64);
    unnamed_.reserve(16);
    pointers_.reserve(12);
    latched_.reserve(12);
}

void InputSystem::PressKey(Key key) { queue_.push_back({EventKind::KeyDown, static_cast<long long>(Index(key)), {}, false}); }
void InputSystem::ReleaseKey(Key key) { queue_.push_back({EventKind::KeyUp, static_cast<long long>(Index(key)), {}, false}); }
void InputSystem::PressUnnamedKey(int code) { queue_.push_back({EventKind::UnnamedDown, code, {}, false}); }
void InputSystem::ReleaseUnnamedKey(int code) { queue_.push_back({EventKind::UnnamedUp, code, {}, false}); }
void InputSystem::PointerDown(Vec2 screen, PointerId id) { queue_.push_back({EventKind::PointerDown, id, screen, true}); }
void InputSystem::PointerUp(Vec2 screen, PointerId id) { queue_.push_back({EventKind::PointerUp, id, screen, true}); }
void InputSystem::PointerButtonDown(PointerId id) { queue_.push_back({EventKind::PointerDown, id, {}, false}); }
void InputSystem::PointerButtonUp(PointerId id) { queue_.push_back({EventKind::PointerUp, id, {}, false}); }
// Merging only with the last event in the queue keeps moves in order with the presses and releases
// between them.
void InputSystem::PointerMove(Vec2 screen, PointerId id) {
    // A mouse reports many moves a frame; only the last of a run matters.
    if (!queue_.empty() && queue_.back().kind == EventKind::PointerMove && queue_.back().code == id)
        queue_.back().position = screen;
    else
        queue_.push_back({EventKind::PointerMove, id, screen, true});
}
void InputSystem::ReleaseAll() { queue_.push_back({EventKind::ReleaseAll, 0, {}, false}); }

// Opens a frame for one button, and must run before the queue is applied, since ApplyUp takes
// `down` to mean "in this latch". A tap fed before latch N shows held and down in frame N; at
// latch N+1 the pending release is delivered here, giving up and no longer held.
void InputSystem::BeginLatch(ButtonState& state) {
    state.down = false;
    state.up = false;
    if (state.releasePending) {
        state.releasePending = false;
        state.held = false;
        state.up = true;
    }
}

// The holder is counted even when nothing visible changes, so that its later release balances.
bool InputSystem::ApplyDown(ButtonState& state) {
    if (state.holders++ > 0) return false;  // another holder has it down already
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
    // A release without a holder, such as one arriving after ReleaseAll, is ignored and the count
    // never goes below zero. With two holders the first release only brings the count from 2 to 1.
    if (state.holders == 0 || --state.holders > 0) return false;
    if (!state.held || state.releasePending) return false;
    if (state.down) {  // went down in this very latch: held for this frame, up in the next
        state.releasePending = true;
        return false;
    }
    state.held = false;
    state.up = true;
    return true;
}

void InputSystem::ForceUp(ButtonState& state) {
    if (state.holders == 0) return;
    // Dropping to one holder lets ApplyUp end the press by its usual rules, so a key pressed in
    // this same latch still gets its one held frame.
    state.holders = 1;
    ApplyUp(state);
}

InputSystem::UnnamedKey* InputSystem::FindUnnamed(int code) {
    for (UnnamedKey& key : unnamed_)
        if (key.code == code) return &key;
    return nullptr;
}

InputSystem::Pointer* InputSystem::FindPointer(PointerId id) {
    for (Pointer& pointer : pointers_)
        if (pointer.view.id == id) return &pointer;
    return nullptr;
}

void InputSystem::PointerPressed(const Event& event) {
    Pointer* pointer = FindPointer(event.code);
    // The pointer may still be listed from a release in this frame or one still pending; its entry
    // is then used again, so an id appears once.
    if (pointer == nullptr) {
        pointers_.push_back({});
        pointer = &pointers_.back();
        pointer->view.id = event.code;
    }
    if (pointer->button.holders > 0) return;  // a pointer holds its button once
    pointer->view.aimed = event.aimed;
    pointer->view.position = event.position;
    // Down, up and down again before one latch counts as one unbroken hold, and pressPosition
    // stays where it began.
    if (ApplyDown(pointer->button)) pointer->view.pressPosition = event.position;
    // An unaimed press has no place on the screen, so it leaves the latest points alone.
    if (event.aimed) latestPosition_ = latestPress_ = event.position;
}

void InputSystem::PointerReleased(Pointer& pointer, Vec2 at, bool force) {
    pointer.view.position = at;
    if (force)
        ForceUp(pointer.button);
    else
        ApplyUp(pointer.button);
    if (pointer.button.up)
        pointer.view.releasePosition = at;
    else if (pointer.button.releasePending)
        pointer.pendingReleasePosition = at;
    if (pointer.view.aimed) latestPosition_ = latestRelease_ = at;
}

void InputSystem::Apply(const Event& event) {
    switch (event.kind) {
    case EventKind::KeyDown:
        if (ApplyDown(keys_[event.code])) {
            const Key key = static_cast<Key>(event.code);
            if (!firstDown_) firstDown_ = key;
            lastDevice_ = DeviceOf(key);
        }
        break;
    case EventKind::KeyUp:
        ApplyUp(keys_[event.code]);
        break;
    case EventKind::UnnamedDown: {
        const int code = static_cast<int>(event.code);
        UnnamedKey* key = FindUnnamed(code);
        if (key == nullptr) {
            unnamed_.push_back({code, {}});
            key = &unnamed_.back();
        }
        ApplyDown(key->state);
        break;
    }
    case EventKind::UnnamedUp:
        if (UnnamedKey* key = FindUnnamed(static_cast<int>(event.code))) ApplyUp(key->state);
        break;
    case EventKind::PointerDown:
        PointerPressed(event);
        break;
    case EventKind::PointerUp:
        if (Pointer* pointer = FindPointer(event.code))
            PointerReleased(*pointer, pointer->view.aimed ? event.position : pointer->view.position, false);
        break;
    case EventKind::PointerMove:
        if (Pointer* pointer = FindPointer(event.code); pointer != nullptr && pointer->view.aimed) {
            pointer->view.position = event.position;
            latestPosition_ = event.position;
        }
        break;
    case EventKind::ReleaseAll:
        for (ButtonState& key : keys_) ForceUp(key);
        for (UnnamedKey& key : unnamed_) ForceUp(key.state);
        for (Pointer& pointer : pointers_) PointerReleased(pointer, pointer.view.position, true);
        break;
    }
}

void InputSystem::LatchInput(Game& game) {
    for (ButtonState& key : keys_) BeginLatch(key);
    std::erase_if(unnamed_, [](const UnnamedKey& key) { return !key.state.held && !key.state.releasePending; });
    for (UnnamedKey& key : unnamed_) BeginLatch(key.state);
    std::erase_if(pointers_, [](const Pointer& p) { return !p.button.held && !p.button.releasePending; });
    for (Pointer& pointer : pointers_) {
        if (pointer.button.releasePending) {
            pointer.view.releasePosition = pointer.pendingReleasePosition;
            if (pointer.view.aimed) latestRelease_ = pointer.pendingReleasePosition;
        }
        BeginLatch(pointer.button);
    }

    firstDown_.reset();
    for (const Event& event : queue_) Apply(event);
    queue_.clear();

    latched_.clear();
    for (Pointer& pointer : pointers_) {
        pointer.view.held = pointer.button.held;
        pointer.view.down = pointer.button.down;
        pointer.view.up = pointer.button.up;
        latched_.push_back(pointer.view);
    }
    latchedFrame_ = game.GetTime().FrameCount();
}

bool InputSystem::GetPointerButton() const {
    return std::any_of(latched_.begin(), latched_.end(), [](const PointerState& p) { return p.held; });
}

bool InputSystem::GetPointerButtonDown() const {
    return std::any_of(latched_.begin(), latched_.end(), [](const PointerState& p) { return p.down; });
}

bool InputSystem::GetPointerButtonUp() const {
    return std::any_of(latched_.begin(), latched_.end(), [](const PointerState& p) { return p.up; });
}

// Pointers are read from the latched list, keys straight from their button states; both change
// only in LatchInput.
bool InputSystem::AnyKey() const {
    if (GetPointerButton()) return true;
    for (const ButtonState& key : keys_)
        if (key.held) return true;
    for (const UnnamedKey& key : unnamed_)
        if (key.state.held) return true;
    return false;
}

bool InputSystem::GetAction(Action action) const {
    for (const Device device : {Device::Keyboard, Device::Gamepad})
        for (const Key key : bindings_.KeysOf(action, device))
            if (GetKey(key)) return true;
    return false;
}

bool InputSystem::GetActionDown(Action action) const {
    for (const Device device : {Device::Keyboard, Device::Gamepad})
        for (const Key key : bindings_.KeysOf(action, device))
            if (GetKeyDown(key)) return true;
    return false;
}

bool InputSystem::GetActionUp(Action action) const {
    bool up = false;
    for (const Device device : {Device::Keyboard, Device::Gamepad}) {
        for (const Key key : bindings_.KeysOf(action, device)) {
            if (GetKey(key)) return false;
            up = up || GetKeyUp(key);
        }
    }
    return up;
}

float InputSystem::GetAxis(Axis axis) const {
    const bool negative = axis == Axis::Horizontal ? GetAction(Action::WalkLeft) : GetKey(Key::DownArrow);
    const bool positive = axis == Axis::Horizontal ? GetAction(Action::WalkRight) : GetKey(Key::UpArrow);
    return static_cast<float>(positive) - static_cast<float>(negative);
}

}  // namespace lumivar
