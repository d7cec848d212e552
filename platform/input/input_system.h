#pragma once

#include <array>
#include <vector>

#include "platform/core/engine_module.h"
#include "platform/core/types.h"
#include "platform/input/key.h"

namespace lumivar {

enum class Axis { Horizontal, Vertical };

// Keys and the primary pointer button as the game sees them in one frame.
//
// Feeders (the desktop window between frames, the input script at the start
// of phase 1) queue what happened; LatchInput applies the queue once per
// frame, so a press shows as "down this frame" in exactly one frame. A key
// pressed and released before the same latch is still held for that one
// frame: a tap shorter than a frame is never lost.
//
// Screen points are pixels from the bottom-left corner of the screen, y up,
// as the camera and the UI layout count them. Touches are the pointer.
class InputSystem : public EngineModule {
public:
    InputSystem();

    // --- feeding ----------------------------------------------------------
    void PressKey(Key key);
    void ReleaseKey(Key key);
    // Keys the game has no name for; `code` tells them apart (the window's
    // key code). They only count for AnyKey.
    void PressUnnamedKey(int code);
    void ReleaseUnnamedKey(int code);
    void PointerDown(Vec2 screen);
    void PointerUp(Vec2 screen);
    void PointerMove(Vec2 screen);
    // Lets go of every key and the pointer (the window lost focus).
    void ReleaseAll();

    // Phase 1: applies what was fed since the last latch.
    void LatchInput(Game& game) override;
    // The frame count of the last latch: lets the modules that must run
    // before or after this one check their order.
    unsigned long long LatchedFrame() const { return latchedFrame_; }

    // --- reading ------------------------------------------------------------
    bool GetKey(Key key) const { return keys_[Index(key)].held; }
    bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
    bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }
    // Any key, named or not, or the pointer button (so any touch) is held.
    bool AnyKey() const;

    bool GetPointerButton() const { return pointer_.button.held; }
    bool GetPointerButtonDown() const { return pointer_.button.down; }
    bool GetPointerButtonUp() const { return pointer_.button.up; }
    // Where the pointer is now, where the press of this frame went down and
    // where the release of this frame came up.
    Vec2 PointerPosition() const { return pointer_.position; }
    Vec2 PointerPressPosition() const { return pointer_.pressPosition; }
    Vec2 PointerReleasePosition() const { return pointer_.releasePosition; }

    // -1, 0 or 1 from the arrow keys, unsmoothed; opposite keys cancel.
    float GetAxis(Axis axis) const;

private:
    // One button's state across latches.
    struct ButtonState {
        bool held = false;
        bool down = false;            // went down in the latched frame
        bool up = false;              // came up in the latched frame
        bool releasePending = false;  // pressed and released before one latch: let go at the next
    };

    enum class EventKind : unsigned char { KeyDown, KeyUp, UnnamedDown, UnnamedUp, PointerDown, PointerUp, PointerMove, ReleaseAll };
    struct Event {
        EventKind kind;
        int code;  // Key index or unnamed key code
        Vec2 position;
    };

    struct UnnamedKey {
        int code;
        ButtonState state;
    };

    struct Pointer {
        ButtonState button;
        Vec2 position{0.0f};
        Vec2 pressPosition{0.0f};
        Vec2 releasePosition{0.0f};
        Vec2 pendingReleasePosition{0.0f};
    };

    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static void BeginLatch(ButtonState& state);
    static bool ApplyDown(ButtonState& state);  // true if it went down now
    static bool ApplyUp(ButtonState& state);    // true if it came up now
    void Apply(const Event& event);
    UnnamedKey* FindUnnamed(int code);

    std::vector<Event> queue_;  // fed since the last latch, in order
    std::array<ButtonState, kKeyCount> keys_{};
    std::vector<UnnamedKey> unnamed_;  // held unnamed keys (and ones released this frame)
    Pointer pointer_;
    unsigned long long latchedFrame_ = 0;
};

}  // namespace lumivar
