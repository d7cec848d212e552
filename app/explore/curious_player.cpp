#include "app/explore/curious_player.h"

#include <cmath>
#include <string_view>

#include "platform/physics/collider.h"
#include "platform/render/camera.h"

namespace lumivar {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kReach = 6.0f;           // units around him in which he taps what can be taken
constexpr double kProbeEvery = 6.0;      // seconds between looks at how far he got
constexpr float kProbeDistance = 0.4f;   // less than this in kProbeEvery starts a walk both ways
constexpr double kProbeLength = 10.5;    // seconds of the walk both ways (each way half)

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

void CuriousPlayer::Hold(InputSystem& input, Key key, bool held) {
    bool& now = held_[Index(key)];
    if (now == held) return;
    now = held;
    if (held) {
        heldSince_[Index(key)] = now_;
        input.PressKey(key);
    } else {
        input.ReleaseKey(key);
    }
}

void CuriousPlayer::Press(InputSystem& input, Key key) {
    if (held_[Index(key)]) return;
    Hold(input, key, true);
    pressedOnce_[Index(key)] = true;
}

void CuriousPlayer::ReleaseAll(InputSystem& input) {
    for (size_t i = 0; i < kKeyCount; ++i) Hold(input, static_cast<Key>(i), false);
}

void CuriousPlayer::Walk(InputSystem& input, int direction) {
    Hold(input, Key::LeftArrow, direction < 0);
    Hold(input, Key::RightArrow, direction > 0);
}

void CuriousPlayer::SceneLoaded() {
    move_ = Move::Stand;
    moveUntil_ = 0.0;
    bestProgress_ = -1e9f;
    probeUntil_ = 0.0;
}

void CuriousPlayer::Act(Game& game, InputSystem& input, const ControlledView& view, const HeadingGoal& goal,
                        double time) {
    now_ = time;
    for (size_t i = 0; i < kKeyCount; ++i) {
        if (!pressedOnce_[i]) continue;
        pressedOnce_[i] = false;
        Hold(input, static_cast<Key>(i), false);
    }
    if (pointerDown_) {
        pointerDown_ = false;
        input.PointerUp(tapAt_);
    }
    if (paused_) {
        if (time >= pauseUntil_) {
            paused_ = false;
            Press(input, Key::Escape);
        }
        return;
    }
    if (goal.heading) {
        HeadOn(game, input, view, goal, time);
    } else {
        Curious(game, input, view, time);
    }
}

void CuriousPlayer::Choose(Game& game, const ControlledView& view, double time) {
    const float roll = Chance();
    direction_ = Chance() < 0.7f ? 1 : -1;
    jumped_ = false;
    if (!view.controlsShown) {
        // A set piece holds him: a player waits, holds a walking key, taps
        // the jump, presses Return, or pauses in the middle of it.
        move_ = roll < 0.45f ? Move::Stand : roll < 0.65f ? Move::Walk : roll < 0.78f ? Move::Jump
              : roll < 0.9f ? Move::Use : Move::Pause;
        moveUntil_ = time + random_.Range(0.3f, 2.0f);
        return;
    }
    struct Weighted {
        Move move;
        float weight;
    };
    static constexpr Weighted kMoves[] = {
        {Move::Walk, 0.34f},  {Move::Stand, 0.07f}, {Move::Jump, 0.07f},    {Move::RunningJump, 0.16f},
        {Move::HoldJump, 0.06f}, {Move::Use, 0.08f}, {Move::Tap, 0.06f},   {Move::Pause, 0.04f},
        {Move::WalkBack, 0.08f}, {Move::Hazard, 0.04f}};
    float left = roll;
    move_ = Move::Walk;
    for (const Weighted& weighted : kMoves) {
        if (left < weighted.weight) {
            move_ = weighted.move;
            break;
        }
        left -= weighted.weight;
    }
    switch (move_) {
        case Move::Walk: moveUntil_ = time + random_.Range(0.5f, 4.0f); break;
        case Move::Stand: moveUntil_ = time + random_.Range(0.3f, 2.0f); break;
        case Move::Jump: moveUntil_ = time + 0.7; break;
        case Move::RunningJump:
            jumpAt_ = time + random_.Range(0.3f, 2.0f);
            moveUntil_ = jumpAt_ + 0.9;
            break;
        case Move::HoldJump: moveUntil_ = time + random_.Range(0.5f, 2.0f); break;
        case Move::Use:
        case Move::Tap: moveUntil_ = time + 0.3; break;
        case Move::Pause: moveUntil_ = time; break;
        case Move::WalkBack:
            direction_ = -1;
            moveUntil_ = time + random_.Range(3.0f, 8.0f);
            break;
        case Move::Hazard: {
            // Dying on purpose: make for the nearest hazard for a while.
            float best = 1e9f;
            direction_ = 1;
            for (const auto& object : game.Objects()) {
                if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
                if (!object->CompareTag("Death") && !object->CompareTag("Lava")) continue;
                const Vec3 p = object->GetTransform().Position();
                const float distance = std::abs(p.x - view.position.x);
                if (distance < best && distance > 0.5f) {
                    best = distance;
                    direction_ = p.x < view.position.x ? -1 : 1;
                }
            }
            moveUntil_ = time + random_.Range(2.0f, 6.0f);
            break;
        }
        case Move::Probe: break;
    }
}

void CuriousPlayer::Curious(Game& game, InputSystem& input, const ControlledView& view, double time) {
    if (view.controlsShown && time >= probeCheck_) {
        probeCheck_ = time + kProbeEvery;
        const bool stayed = glm::length(view.position - probeFrom_) < kProbeDistance;
        probeFrom_ = view.position;
        if (stayed && time >= probeUntil_) {
            move_ = Move::Probe;
            probeUntil_ = time + kProbeLength;
            moveUntil_ = probeUntil_;
        }
    }
    const bool starting = time >= moveUntil_;
    if (starting) Choose(game, view, time);

    // What the keys should be this frame, applied once at the end: a key let
    // go and pressed again in one frame would be a fresh press.
    int walk = 0;
    bool holdJump = false;
    switch (move_) {
        case Move::Walk:
        case Move::WalkBack:
        case Move::Hazard:
            walk = direction_;
            if (move_ == Move::Hazard && Chance() < 0.02f) Press(input, Key::UpArrow);
            break;
        case Move::Stand: break;
        case Move::Jump:
            if (starting) Press(input, Key::UpArrow);
            break;
        case Move::RunningJump:
            walk = direction_;
            if (!jumped_ && time >= jumpAt_) {
                jumped_ = true;
                Press(input, Key::UpArrow);
            }
            break;
        case Move::HoldJump: holdJump = true; break;
        case Move::Use:
            if (starting) Press(input, Key::Return);
            break;
        case Move::Tap:
            if (starting) TapNear(game, input, view);
            break;
        case Move::Pause:
            Press(input, Key::Escape);
            paused_ = true;
            pauseUntil_ = time + random_.Range(0.2f, 2.5f);
            moveUntil_ = 0.0;
            break;
        case Move::Probe: walk = time < probeUntil_ - 0.5 * kProbeLength ? -1 : 1; break;
    }
    Walk(input, walk);
    if (!pressedOnce_[Index(Key::UpArrow)]) Hold(input, Key::UpArrow, holdJump);
    Hold(input, Key::Space, holdJump);
}

void CuriousPlayer::HeadOn(Game& game, InputSystem& input, const ControlledView& view, const HeadingGoal& goal,
                           double time) {
    const Vec2 target = goal.target ? goal.target->Centre() : view.position + Vec2(1000.0f, 0.0f);
    if (goal.target && (!lastTarget_ || glm::length(*lastTarget_ - target) > 0.01f)) {
        bestProgress_ = -1e9f;
        lastGain_ = time;
    }
    lastTarget_ = target;
    const float progress = goal.target ? -glm::length(target - view.position) : view.position.x;
    if (progress > bestProgress_ + 0.3f) {
        bestProgress_ = progress;
        lastGain_ = time;
    }

    int direction = std::abs(target.x - view.position.x) > 0.3f ? (target.x > view.position.x ? 1 : -1) : 0;
    if (time < backUntil_) direction = -direction_;
    else direction_ = direction == 0 ? direction_ : direction;
    // Stopped: let go of the walk now and then and press again, as a player
    // does when a wall or a set piece has ended the walk; jump at what stops
    // him, hold the jump (a climb), and after a long while back off for a
    // run-up.
    const bool stalled = time - lastGain_ > 0.8;
    if (stalled && time >= nextRepress_) {
        direction = 0;
        nextRepress_ = time + 0.5;
    }
    Walk(input, direction);

    Hold(input, Key::Space, stalled && climbUntil_ > time);
    if (stalled && time >= nextJump_) {
        Press(input, Key::UpArrow);
        if (Chance() < 0.5f) climbUntil_ = time + 1.2;
        nextJump_ = time + random_.Range(0.6f, 1.5f);
    }
    if (time >= nextUse_) {
        Press(input, Key::Return);
        if (Chance() < 0.3f) TapNear(game, input, view);
        nextUse_ = time + random_.Range(1.0f, 2.0f);
    }
    if (time - lastGain_ > 6.0) {
        backUntil_ = time + random_.Range(1.0f, 2.5f);
        lastGain_ = time;
    }
}

void CuriousPlayer::TapNear(Game& game, InputSystem& input, const ControlledView& view) {
    const Camera* camera = MainCamera(game);
    if (camera == nullptr || pointerDown_) return;
    // What can be taken or used shows an icon to tap; else anywhere near him.
    Vec2 world = view.position + Vec2(random_.Range(-3.0f, 3.0f), random_.Range(-1.0f, 3.0f));
    int seen = 0;
    for (const auto& object : game.Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy() || !EndsWith(object->Name(), "Icon")) continue;
        const Collider* collider = object->GetComponent<Collider>();
        if (collider == nullptr || !collider->IsLive()) continue;
        const Vec2 centre = collider->WorldCenter();
        if (glm::length(centre - view.position) > kReach) continue;
        ++seen;
        if (random_.Range(0, seen) == 0) world = centre;  // each icon in reach as likely
    }
    const Vec3 screen = camera->WorldToScreen(Vec3(world.x, world.y, 0.0f));
    tapAt_ = Vec2(screen.x, screen.y);
    input.PointerDown(tapAt_);
    pointerDown_ = true;
}

}  // namespace lumivar
