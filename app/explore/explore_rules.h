#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/explore/level_watch.h"

namespace lumivar {

// The rules that must hold on every frame of play, whatever the player does.
enum class Rule {
    OutOfWorld,       // the body left the level's bounds and no death followed within 3 s
    SetPieceSkipped,  // a required trigger was crossed without being entered
    Stuck,            // walking both ways for 10 s with the controls shown moved him less than half a unit
    NoControl,        // no control that walks him for longer than the scene's longest set piece
    NoWayOn,          // heading on from the state reached found neither the next checkpoint nor a death
    Fault,            // a fault line in the log, a position that is no number, a save key lowered
};

// "out-of-world", "set-piece-skipped", "stuck", "no-control", "no-way-on", "fault".
const char* RuleName(Rule rule);

struct Violation {
    Rule rule = Rule::Fault;
    std::string what;     // a sentence for the designer
    double time = 0.0;    // unscaled seconds since the episode's start
    long long frame = 0;  // the episode's frame when it was found
    int scene = 0;
    Vec2 position{0.0f};  // the controlled body's
    std::string record;   // the recording that replays it, once written
};

// What the episode tells the rules about one frame.
struct FrameFacts {
    double time = 0.0;      // unscaled seconds since the episode's start
    double gameTime = 0.0;  // scaled: stops in the pause
    long long frame = 0;
    ControlledView controlled;
    bool paused = false;
    // Since when the player's walking keys have been held this frame (-1: not
    // held); a key held from before a set piece that stopped him is no walk.
    double walkingLeftSince = -1.0;
    double walkingRightSince = -1.0;
};

// Checks the rules frame by frame and keeps what broke them. Each rule
// reports a place once per life (a scene load starts the next), so one fault
// does not fill the list.
class ExploreRules {
public:
    static constexpr double kOutOfWorldGrace = 3.0;  // seconds a death may take to follow a fall
    static constexpr double kStuckWindow = 10.0;     // seconds of walking both ways
    static constexpr float kStuckDistance = 0.5f;    // units he must move within the window
    static constexpr double kStuckWalking = 2.0;     // seconds each way within the window
    static constexpr double kDeathComing = 8.0;      // seconds a stuck player may wait for a death (the dark's 5)
    static constexpr float kPlacedDistance = 3.0f;   // units in one frame: the game placed the body

    void SceneLoaded(const LevelFacts& facts, double time);
    // "UnlockedCheckpoints" as the store held it when play began.
    void StartingUnlocked(int value) { unlocked_ = value; }
    void Death(double time);
    // A save key written; `progress` is set when it moves play on.
    void PrefWritten(std::string_view key, int value, double time, const FrameFacts& frame);
    void LogLine(std::string_view line, const FrameFacts& frame);
    void Frame(Game& game, const FrameFacts& frame);

    // The goal-seeking phase: from StartHeadingOn, the next checkpoint (or
    // another level, or a death) must come within the scene's stretch bound.
    void StartHeadingOn(const FrameFacts& frame);
    bool HeadingOn() const { return headingSince_.has_value(); }
    void Progress() { headingSince_.reset(); }

    const std::vector<Violation>& Violations() const { return violations_; }
    std::vector<Violation>& Violations() { return violations_; }
    // Required triggers entered, one name per entry, in order.
    const std::vector<std::string>& Entered() const { return entered_; }
    const LevelFacts& Facts() const { return facts_; }
    // The required trigger a player heading on should make for: the first in
    // the guide's order that he has neither entered nor crossed since the
    // load, or nullptr.
    const RequiredTrigger* NextRequired(Game& game, const ControlledView& controlled);

private:
    struct TriggerState {
        bool entered = false;  // since the load
        bool before = false;   // seen on the near side since the load
        bool reported = false;
    };

    void Report(Rule rule, std::string what, const FrameFacts& frame);
    void Report(Rule rule, std::string what, const FrameFacts& frame, Vec2 position);
    void CheckOutOfWorld(const FrameFacts& frame);
    void CheckRequiredTriggers(const FrameFacts& frame);
    void CheckStuck(const FrameFacts& frame);
    void CheckControl(const FrameFacts& frame);
    void CheckHeadingOn(const FrameFacts& frame);
    WorldBox TriggerBox(const RequiredTrigger& trigger, bool& live);

    LevelFacts facts_;
    std::vector<TriggerState> triggers_;
    std::optional<Vec2> lastBodyAt_;
    std::vector<std::string> entered_;
    std::vector<Violation> violations_;
    std::vector<std::string> faultsSeen_;
    std::vector<Collider*> colliders_;
    std::vector<std::vector<Vec2>> outlines_;

    std::optional<double> lastDeath_;
    std::optional<double> outsideSince_;
    Vec2 outsideAt_{0.0f};
    bool outsideReported_ = false;

    std::optional<double> stuckSince_;
    WorldBox stuckBox_;
    double walkedLeft_ = 0.0;
    double walkedRight_ = 0.0;
    std::optional<double> stuckCandidate_;  // the window was full; waiting for a death
    Vec2 stuckAt_{0.0f};
    bool stuckReported_ = false;

    double hiddenGameTime_ = 0.0;  // no control his, in game time
    double lastGameTime_ = 0.0;
    bool hiddenReported_ = false;

    std::optional<double> headingSince_;  // game time
    Vec2 headingFrom_{0.0f};

    int unlocked_ = -1;  // "UnlockedCheckpoints" as last written
    double lastFrameTime_ = 0.0;
};

}  // namespace lumivar
