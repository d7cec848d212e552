#include "props/rope_controller.h"

#include <string>

#include "platform/core/json.h"
#include "platform/core/math.h"
#include "props/rope_passes.h"
#include "props/rope_steps.h"

namespace lumivar {

namespace {

const Vec2 kPull{0.0f, -1.0f};

Vec2 PlanePosition(const Ref<SceneObject>& point) {
    const Vec3 world = point->GetTransform().Position();
    return Vec2(world.x, world.y);
}

// A rope needs two points to have a link; fewer is refused where the scene
// is read, with the value's line, so the set-up never indexes an empty list.
// The ceiling keeps a mistyped count from allocating the memory away.
bool ReadSegmentLength(int& value, const JsonValue& json, std::string& error) {
    if (!json.IsInteger() || json.integer < RopeController::kFewestPoints || json.integer > 100000) {
        error = "must be a whole number of points from " + std::to_string(RopeController::kFewestPoints) +
                " to 100000";
        return false;
    }
    value = static_cast<int>(json.integer);
    return true;
}

}  // namespace

void RopeController::Describe(TypeInfo<RopeController>& t) {
    t.Field("StartPoint", &RopeController::StartPoint);
    t.Field("EndPoint", &RopeController::EndPoint);
    t.Custom("segmentLength", &RopeController::segmentLength, ReadSegmentLength);
}

void RopeController::OnFirstFrame() {
    steps_ = GetGame().FindModule<RopeSteps>();
    if (LineRenderer* line = GetComponent<LineRenderer>()) lineRenderer = line->SelfRef<LineRenderer>();

    // A vertical line hanging from the start; the first steps pull its far
    // end over to EndPoint.
    const Vec2 start = PlanePosition(StartPoint);
    points.Reset(static_cast<size_t>(segmentLength),
                 [&](size_t i) { return start - Vec2(0.0f, ropeSegLen * static_cast<float>(i)); });
}

void RopeController::OnPhysicsStep() {
    if (steps_ == nullptr) return Simulate();
    MovePoints();
    steps_->Queue(*this, {&points, PlanePosition(StartPoint), PlanePosition(EndPoint), ropeSegLen, kConstraintPasses});
}

void RopeController::Simulate() {
    MovePoints();
    // The ends cannot move during the step, so they are read once for all passes.
    ConstrainRopePasses(points, PlanePosition(StartPoint), PlanePosition(EndPoint), ropeSegLen, kConstraintPasses);
}

void RopeController::MovePoints() {
    // The pull is one fixed step of displacement per step, not squared: it
    // reaches the next step only through posNow - posOld.
    const float dt = GetGame().GetTime().FixedDeltaTime();
    const size_t count = points.Size();
    float* x = points.X();
    float* y = points.Y();
    float* oldX = points.OldX();
    float* oldY = points.OldY();
    for (size_t i = 1; i < count; ++i) {
        const float velocityX = x[i] - oldX[i];
        const float velocityY = y[i] - oldY[i];
        oldX[i] = x[i];
        oldY[i] = y[i];
        x[i] += velocityX + kPull.x * dt;
        y[i] += velocityY + kPull.y * dt;
    }
}

void RopeController::ApplyConstraint() {
    ConstrainRopePasses(points, PlanePosition(StartPoint), PlanePosition(EndPoint), ropeSegLen, 1);
}

void RopeController::DrawRope() {
    lineRenderer->startWidth = lineWidth;
    lineRenderer->endWidth = lineWidth;

    drawnPoints_.resize(points.Size());
    for (size_t i = 0; i < points.Size(); ++i) drawnPoints_[i] = Vec3(points.Now(i), 0.0f);
    lineRenderer->SetPositionCount(static_cast<int>(drawnPoints_.size()));
    lineRenderer->SetPositions(drawnPoints_);
}

}  // namespace lumivar
