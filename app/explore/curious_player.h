#pragma once

#include <array>
#include <optional>

#include "app/explore/level_watch.h"
#include "platform/core/random.h"
#include "platform/input/input_system.h"

namespace lumivar {

// Where a player heading on makes for: the next required trigger's box,
// or onward to the right when the guide names none left.
struct HeadingGoal {
    bool heading = false;
    std::optional<WorldBox> target;
};

// Plays as a curious person does, with the keys and taps a player has:
// walks both ways and stops, jumps standing and running anywhere, holds and
// taps the jump through set pieces, presses Return and taps whatever can be
// taken near him, pauses and resumes at odd moments (mid set piece too),
// walks back through what he passed and now and then makes for a hazard.
// While heading on it makes for the goal instead, jumping at what stops it,
// holding the jump to climb and taking what is in reach.
//
// It feeds the input system between frames, as a window does, so a
// recording of the session replays what it did. The same seed plays the
// same game.
class CuriousPlayer {
public:
    explicit CuriousPlayer(uint64_t seed) : random_(seed) {}

    // This frame's presses and releases, from what the last frame showed.
    void Act(Game& game, InputSystem& input, const ControlledView& view, const HeadingGoal& goal, double time);
    // A scene load (a death's reload, the next level): the plan starts again.
    void SceneLoaded();

    // When the walking key now held went down, or -1.
    double WalkingLeftSince() const { return held_[Index(Key::LeftArrow)] ? heldSince_[Index(Key::LeftArrow)] : -1.0; }
    double WalkingRightSince() const {
        return held_[Index(Key::RightArrow)] ? heldSince_[Index(Key::RightArrow)] : -1.0;
    }

private:
    enum class Move { Walk, Stand, Jump, RunningJump, HoldJump, Use, Tap, Pause, WalkBack, Hazard, Probe };
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    void Hold(InputSystem& input, Key key, bool held);
    void Press(InputSystem& input, Key key);  // held for this one frame
    void ReleaseAll(InputSystem& input);
    void Walk(InputSystem& input, int direction);  // -1, 0 or 1
    void Choose(Game& game, const ControlledView& view, double time);
    void Curious(Game& game, InputSystem& input, const ControlledView& view, double time);
    void HeadOn(Game& game, InputSystem& input, const ControlledView& view, const HeadingGoal& goal, double time);
    void TapNear(Game& game, InputSystem& input, const ControlledView& view);
    float Chance() { return random_.Value(); }

    Random random_;
    std::array<bool, kKeyCount> held_{};
    std::array<double, kKeyCount> heldSince_{};
    double now_ = 0.0;  // the time Act was given
    std::array<bool, kKeyCount> pressedOnce_{};  // let go at the next frame
    bool pointerDown_ = false;
    Vec2 tapAt_{0.0f};  // where the tap went down, to come up there

    Move move_ = Move::Stand;
    double moveUntil_ = 0.0;
    int direction_ = 1;
    double jumpAt_ = 0.0;      // a running jump's moment
    bool jumped_ = false;
    double pauseUntil_ = 0.0;  // paused by us until then
    bool paused_ = false;

    // Heading on: how far it got and when it last gained ground.
    float bestProgress_ = -1e9f;
    double lastGain_ = 0.0;
    double nextJump_ = 0.0;
    double nextUse_ = 0.0;
    double backUntil_ = 0.0;
    double climbUntil_ = 0.0;
    double nextRepress_ = 0.0;  // when a stalled walk is let go for a frame
    std::optional<Vec2> lastTarget_;

    // The stuck probe: little movement for a while starts a walk both ways.
    Vec2 probeFrom_{0.0f};
    double probeCheck_ = 0.0;
    double probeUntil_ = 0.0;
};

}  // namespace lumivar
