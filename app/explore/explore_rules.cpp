#include "app/explore/explore_rules.h"

#include <algorithm>
#include <cstdio>

#include "app/log_faults.h"
#include "platform/physics/collider.h"

namespace lumivar {

namespace {

std::string Place(Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", p.x, p.y);
    return text;
}

const char* CrossingWord(Crossing crossing) {
    switch (crossing) {
        case Crossing::Right: return "right of";
        case Crossing::Up: return "above";
        case Crossing::Left: return "left of";
    }
    return "";
}

}  // namespace

const char* RuleName(Rule rule) {
    switch (rule) {
        case Rule::OutOfWorld: return "out-of-world";
        case Rule::SetPieceSkipped: return "set-piece-skipped";
        case Rule::Stuck: return "stuck";
        case Rule::NoControl: return "no-control";
        case Rule::NoWayOn: return "no-way-on";
        case Rule::Fault: return "fault";
    }
    return "";
}

void ExploreRules::SceneLoaded(const LevelFacts& facts, double time) {
    facts_ = facts;
    triggers_.assign(facts_.required.size(), TriggerState{});
    outsideSince_.reset();
    outsideReported_ = false;
    stuckSince_.reset();
    stuckCandidate_.reset();
    stuckReported_ = false;
    hiddenGameTime_ = 0.0;
    hiddenReported_ = false;
    lastBodyAt_.reset();
    lastDeath_ = time;  // a load ends whatever was coming
    for (const std::string& name : facts_.untriggered) {
        FrameFacts at;
        at.time = time;
        LogLine("the required trigger '" + name + "' has no trigger collider to enter", at);
    }
}

void ExploreRules::Death(double time) {
    lastDeath_ = time;
    stuckCandidate_.reset();
    headingSince_.reset();  // a death is an end of the stretch too
}

void ExploreRules::PrefWritten(std::string_view key, int value, double, const FrameFacts& frame) {
    if (key != "UnlockedCheckpoints") return;
    if (unlocked_ >= 0 && value < unlocked_)
        Report(Rule::Fault,
               "\"UnlockedCheckpoints\" lowered from " + std::to_string(unlocked_) + " to " + std::to_string(value),
               frame);
    unlocked_ = std::max(unlocked_, value);
}

void ExploreRules::LogLine(std::string_view line, const FrameFacts& frame) {
    if (!IsFaultLine(line)) return;
    const std::string text(line);
    if (std::find(faultsSeen_.begin(), faultsSeen_.end(), text) != faultsSeen_.end()) return;
    faultsSeen_.push_back(text);
    Report(Rule::Fault, "the log says: " + text, frame);
}

void ExploreRules::Report(Rule rule, std::string what, const FrameFacts& frame) {
    Report(rule, std::move(what), frame, frame.controlled.position);
}

void ExploreRules::Report(Rule rule, std::string what, const FrameFacts& frame, Vec2 position) {
    Violation violation;
    violation.rule = rule;
    violation.what = std::move(what);
    violation.time = frame.time;
    violation.frame = frame.frame;
    violation.scene = facts_.scene;
    violation.position = position;
    violations_.push_back(std::move(violation));
}

void ExploreRules::Frame(Game&, const FrameFacts& frame) {
    const double gameDelta = std::max(0.0, frame.gameTime - lastGameTime_);
    lastGameTime_ = frame.gameTime;
    if (frame.controlled.steerable || frame.paused) {
        hiddenGameTime_ = 0.0;
        hiddenReported_ = false;
    } else {
        hiddenGameTime_ += gameDelta;
    }
    lastFrameTime_ = frame.time;

    if (frame.controlled.hasBody && !frame.controlled.finite)
        Report(Rule::Fault, "the position of '" + frame.controlled.name + "' is not a number", frame);
    CheckOutOfWorld(frame);
    CheckRequiredTriggers(frame);
    CheckStuck(frame);
    CheckControl(frame);
    CheckHeadingOn(frame);
}

void ExploreRules::CheckOutOfWorld(const FrameFacts& frame) {
    const ControlledView& body = frame.controlled;
    if (!body.hasBody || !body.finite || !facts_.world.valid) return;
    if (facts_.world.Contains(body.position)) {
        outsideSince_.reset();
        return;
    }
    // A set piece may carry him off (the wagon out of Level 1): the rule is
    // for where a player can go, and the no-control rule bounds the rest.
    if (!outsideSince_ && !body.controlsShown) return;
    if (!outsideSince_) {
        outsideSince_ = frame.time;
        outsideAt_ = body.position;
    }
    const bool deathCame = lastDeath_ && *lastDeath_ >= *outsideSince_;
    if (!deathCame && !outsideReported_ && frame.time - *outsideSince_ >= kOutOfWorldGrace) {
        outsideReported_ = true;
        Report(Rule::OutOfWorld,
               "'" + body.name + "' left the level at " + Place(outsideAt_) + " and no death followed in 3 s",
               frame, outsideAt_);
    }
}

WorldBox ExploreRules::TriggerBox(const RequiredTrigger& trigger, bool& live) {
    WorldBox box;
    live = false;
    SceneObject* object = trigger.object.Get();
    if (object == nullptr) return box;
    colliders_.clear();
    object->GetComponents(colliders_);
    for (const Collider* collider : colliders_) {
        if (!collider->IsTrigger()) continue;
        box.Take(ColliderBox(*collider, outlines_));
        live = live || (collider->IsLive() && object->ActiveInHierarchy());
    }
    return box;
}

void ExploreRules::CheckRequiredTriggers(const FrameFacts& frame) {
    const ControlledView& body = frame.controlled;
    if (!body.hasBody || !body.finite) return;
    // A body moved further in one frame than anything runs or falls was
    // placed (a level-selection start, a respawn): it crossed nothing.
    const bool placed = lastBodyAt_ && glm::length(body.position - *lastBodyAt_) > kPlacedDistance;
    lastBodyAt_ = body.position;
    if (placed)
        for (TriggerState& state : triggers_) state.before = false;
    for (size_t i = 0; i < facts_.required.size(); ++i) {
        const RequiredTrigger& trigger = facts_.required[i];
        TriggerState& state = triggers_[i];
        bool live = false;
        const WorldBox box = TriggerBox(trigger, live);
        if (!box.valid || state.reported) continue;
        if (live && box.Overlaps(body.box)) {
            if (!state.entered) entered_.push_back(trigger.name);
            state.entered = true;
            continue;
        }
        bool nearSide = false;
        bool farSide = false;
        switch (trigger.crossing) {
            case Crossing::Right:
                nearSide = body.box.high.x < box.low.x;
                farSide = body.box.low.x > box.high.x;
                break;
            case Crossing::Left:
                nearSide = body.box.low.x > box.high.x;
                farSide = body.box.high.x < box.low.x;
                break;
            case Crossing::Up:
                nearSide = body.box.high.y < box.low.y;
                farSide = body.box.low.y > box.high.y;
                break;
        }
        // One the story has switched off is done with, or not yet needed
        // (the no-way-on rule finds a trigger that stays off for good).
        if (!live) {
            state.before = false;
            continue;
        }
        if (nearSide && !state.entered) state.before = true;
        if (farSide && state.before && !state.entered) {
            state.reported = true;
            Report(Rule::SetPieceSkipped,
                   "'" + body.name + "' got " + CrossingWord(trigger.crossing) + " the required trigger '" +
                       trigger.name + "' without entering it",
                   frame);
        }
    }
}

void ExploreRules::CheckStuck(const FrameFacts& frame) {
    const ControlledView& body = frame.controlled;
    if (stuckCandidate_) {
        if (frame.time - *stuckCandidate_ >= kDeathComing && !stuckReported_) {
            stuckReported_ = true;
            Report(Rule::Stuck,
                   "'" + body.name + "' walked both ways for 10 s with the controls shown and stayed within half a unit of " +
                       Place(stuckAt_) + ", with no death coming",
                   frame, stuckAt_);
        }
        return;
    }
    if (!body.hasBody || !body.steerable || frame.paused) {
        stuckSince_.reset();
        return;
    }
    if (!stuckSince_) {
        stuckSince_ = frame.time;
        stuckBox_ = WorldBox{};
        walkedLeft_ = walkedRight_ = 0.0;
    }
    stuckBox_.Take(body.position);
    const Vec2 span = stuckBox_.high - stuckBox_.low;
    if (span.x > kStuckDistance || span.y > kStuckDistance) {
        stuckSince_.reset();
        return;
    }
    // Only walks begun in the window count: a player presses again.
    const double delta = 1.0 / 60.0;
    if (frame.walkingLeftSince >= *stuckSince_) walkedLeft_ += delta;
    if (frame.walkingRightSince >= *stuckSince_) walkedRight_ += delta;
    if (frame.time - *stuckSince_ >= kStuckWindow && walkedLeft_ >= kStuckWalking && walkedRight_ >= kStuckWalking) {
        stuckCandidate_ = frame.time;
        stuckAt_ = stuckBox_.Centre();
    }
}

void ExploreRules::CheckControl(const FrameFacts& frame) {
    if (hiddenReported_ || hiddenGameTime_ <= facts_.longestSetPiece) return;
    hiddenReported_ = true;
    char text[160];
    std::snprintf(text, sizeof text, "no control for over %.0f s of game time, the scene's longest set piece",
                  static_cast<double>(facts_.longestSetPiece));
    Report(Rule::NoControl, text, frame);
}

void ExploreRules::StartHeadingOn(const FrameFacts& frame) {
    headingSince_ = frame.gameTime;
    headingFrom_ = frame.controlled.position;
}

void ExploreRules::CheckHeadingOn(const FrameFacts& frame) {
    if (!headingSince_ || frame.gameTime - *headingSince_ < facts_.stretchSeconds) return;
    char text[200];
    std::snprintf(text, sizeof text,
                  "heading on from %s for %.0f s of game time reached neither the next checkpoint nor a death",
                  Place(headingFrom_).c_str(), static_cast<double>(facts_.stretchSeconds));
    Report(Rule::NoWayOn, text, frame, headingFrom_);
    headingSince_.reset();
}

const RequiredTrigger* ExploreRules::NextRequired(Game&, const ControlledView& controlled) {
    for (size_t i = 0; i < facts_.required.size(); ++i) {
        const TriggerState& state = triggers_[i];
        if (state.entered || state.reported) continue;
        bool live = false;
        const WorldBox box = TriggerBox(facts_.required[i], live);
        // One not switched on yet cannot be entered: make for what lies beyond it.
        if (!box.valid || !live) continue;
        bool crossed = false;
        switch (facts_.required[i].crossing) {
            case Crossing::Right: crossed = controlled.box.low.x > box.high.x; break;
            case Crossing::Left: crossed = controlled.box.high.x < box.low.x; break;
            case Crossing::Up: crossed = controlled.box.low.y > box.high.y; break;
        }
        if (!crossed) return &facts_.required[i];
    }
    return nullptr;
}

}  // namespace lumivar
