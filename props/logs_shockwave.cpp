/*
 * MoveLog holds `move` true for a fixed time, and OnPhysicsStep adds an impulse on each step that
 * finds it set.
 */
#include "props/logs_shockwave.h"

namespace lumivar {

namespace {
constexpr float kPushSeconds = 0.2f;
constexpr float kMaxKick = 10.0f;
}  // namespace

void LogsShockwave::Describe(TypeInfo<LogsShockwave>& t) { t.Field("move", &LogsShockwave::move); }

void LogsShockwave::OnFirstFrame() {
    if (RigidBody* body = GetComponent<RigidBody>()) rb2d = body->SelfRef<RigidBody>();
}

void LogsShockwave::OnPhysicsStep() {
    // A draw of 0.25, for example, gives the impulse (-1, 2.5).
    if (move) rb2d->AddImpulse(Vec2(-1.0f, kMaxKick * GetGame().GetRandom().Value()));
}

Sequence LogsShockwave::MoveLog() {
    move = true;
    co_await WaitSeconds{kPushSeconds};
    move = false;
}

}  // namespace lumivar
