#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/core/engine_module.h"
#include "platform/core/types.h"
#include "platform/input/action_bindings.h"
#include "platform/input/key.h"

namespace lumivar {

enum class Axis { Horizontal, Vertical };

// Names one pointer: the mouse, one finger, or a button that presses the
// pointer button without pointing anywhere (a gamepad's attack button).
using PointerId = long long;
inline constexpr PointerId kMousePointer = -1;

// One pointer as the latched frame has it. Fingers come and go: a pointer
// is listed while it is held and in the frame it comes up.
struct PointerState {
    PointerId id = kMousePointer;
    bool aimed = true;  // it has a place on the screen; an unaimed press reaches no widget and taps nothing
    bool held = false;
    bool down = false;  // went down in the latched frame
    bool up = false;    // came up in the latched frame
    Vec2 position{0.0f};         // where it is now
    Vec2 pressPosition{0.0f};    // where the press of this frame went down
    Vec2 releasePosition{0.0f};  // where the release of this frame came up
};

// Keys and pointers as the game sees them in one frame.
//
// Feeders (the desktop window between frames, the input script at the start
// of phase 1) queue what happened; LatchInput applies the queue once per
// frame, so a press shows as "down this frame" in exactly one frame. A key
// pressed and released before the same latch is still held for that one
// frame: a tap shorter than a frame is never lost.
//
// A key is held while anything holds it: each PressKey adds a holder (a
// keyboard key, a gamepad button, the input script), each ReleaseKey takes
// one away, so two keys or devices for one key never release each other.
//
// Keys and the gamepad's buttons are both keys here (Key::PadSouth and the
// rest); the bindings say which of them work each action, and behaviours
// read the actions, so a key the player binds works wherever the old one
// did. The UI reads the keys themselves (menus are worked by fixed keys),
// and takes the presses it used (ConsumeKeyDown): a Return that clicked a
// menu button is no longer a press of "use" in that frame.
//
// Several pointers can be held at once (a finger on "right" while another
// taps "jump"); the UI routes each on its own. The pointer button is the
// primary one the game reads: held while any pointer is held, down in a
// frame in which any pointer went down, so on a touch screen every touch is
// a press of it. Screen points are pixels from the bottom-left corner of the
// screen, y up, as the camera and the UI layout count them.
class InputSystem : public EngineModule {
public:
    // One thing fed, as the queue keeps it until the latch.
    enum class EventKind : unsigned char {
        KeyDown, KeyUp, UnnamedDown, UnnamedUp, PointerDown, PointerUp, PointerMove, ReleaseAll
    };
    struct Event {
        EventKind kind;
        long long code;  // Key index, unnamed key code or pointer id
        Vec2 position;
        bool aimed;      // pointer events
    };

    InputSystem();

    // --- feeding ----------------------------------------------------------
    void PressKey(Key key);
    void ReleaseKey(Key key);
    // Keys the game has no name for; `code` tells them apart (the window's
    // key code). They only count for AnyKey.
    void PressUnnamedKey(int code);
    void ReleaseUnnamedKey(int code);
    void PointerDown(Vec2 screen, PointerId id = kMousePointer);
    void PointerUp(Vec2 screen, PointerId id = kMousePointer);
    // Moves of a pointer that is not held are dropped: nothing hovers.
    void PointerMove(Vec2 screen, PointerId id = kMousePointer);
    // The pointer button pressed and let go without a place on the screen.
    void PointerButtonDown(PointerId id);
    void PointerButtonUp(PointerId id);
    // Lets go of every key and pointer (the window lost focus).
    void ReleaseAll();
    // What was fed since the last latch, in order, and a way to feed it
    // again: a recording keeps the one and its replay uses the other.
    const std::vector<Event>& Queued() const { return queue_; }
    void Feed(const Event& event) { queue_.push_back(event); }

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

    bool GetPointerButton() const;
    bool GetPointerButtonDown() const;
    bool GetPointerButtonUp() const;
    // Of the latest pointer to act: where it is now, where the latest press
    // of this frame went down and where the latest release came up.
    Vec2 PointerPosition() const { return latestPosition_; }
    Vec2 PointerPressPosition() const { return latestPress_; }
    Vec2 PointerReleasePosition() const { return latestRelease_; }
    // Every pointer held or let go in the latched frame, in the order they went down.
    const std::vector<PointerState>& Pointers() const { return latched_; }

    // A key's press is spent for the rest of the frame: GetKeyDown and
    // GetActionDown no longer see it (it stays held).
    void ConsumeKeyDown(Key key) { keys_[Index(key)].down = false; }
    // The first key or button that went down in the latched frame, if any.
    std::optional<Key> FirstKeyDown() const { return firstDown_; }

    // --- actions --------------------------------------------------------
    const ActionBindings& Bindings() const { return bindings_; }
    void SetBindings(const ActionBindings& bindings) { bindings_ = bindings; }
    // Held while any of its keys is held, down in a frame in which one of
    // them went down (another may be held already: each press is one), up
    // in the frame the last of them came up.
    bool GetAction(Action action) const;
    bool GetActionDown(Action action) const;
    bool GetActionUp(Action action) const;
    // The keyboard or the gamepad, whichever pressed a key last (the
    // keyboard until one does): the one whose keys the hints show.
    Device LastDevice() const { return lastDevice_; }

    // -1, 0 or 1, unsmoothed; opposite directions cancel. Horizontal is the
    // walk, vertical the up and down arrows.
    float GetAxis(Axis axis) const;

private:
    // One button's state across latches.
    struct ButtonState {
        int holders = 0;              // the presses that hold it now
        bool held = false;
        bool down = false;            // went down in the latched frame
        bool up = false;              // came up in the latched frame
        bool releasePending = false;  // pressed and released before one latch: let go at the next
    };

    struct UnnamedKey {
        int code;
        ButtonState state;
    };

    struct Pointer {
        ButtonState button;
        PointerState view;  // what readers see; its flags are copied from `button` at the latch
        Vec2 pendingReleasePosition{0.0f};
    };

    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static void BeginLatch(ButtonState& state);
    static bool ApplyDown(ButtonState& state);  // true if it went down now
    static bool ApplyUp(ButtonState& state);    // true if it came up now
    static void ForceUp(ButtonState& state);    // every holder lets go
    void Apply(const Event& event);
    UnnamedKey* FindUnnamed(int code);
    Pointer* FindPointer(PointerId id);
    void PointerPressed(const Event& event);
    void PointerReleased(Pointer& pointer, Vec2 at, bool force);

    std::vector<Event> queue_;  // fed since the last latch, in order
    std::array<ButtonState, kKeyCount> keys_{};
    std::vector<UnnamedKey> unnamed_;  // held unnamed keys (and ones released this frame)
    std::vector<Pointer> pointers_;    // held pointers (and ones released this frame)
    std::vector<PointerState> latched_;
    ActionBindings bindings_;
    Device lastDevice_ = Device::Keyboard;
    std::optional<Key> firstDown_;
    Vec2 latestPosition_{0.0f};
    Vec2 latestPress_{0.0f};
    Vec2 latestRelease_{0.0f};
    unsigned long long latchedFrame_ = 0;
};

}  // namespace lumivar
