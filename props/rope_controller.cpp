#include "props/rope_controller.h"

#include <string>

#include "platform/core/json.h"
#include "platform/core/math.h"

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
    if (LineRenderer* line = GetComponent<LineRenderer>()) lineRenderer = line->SelfRef<LineRenderer>();

    // A vertical line hanging from the start; the first steps pull its far
    // end over to EndPoint.
    const Vec2 start = PlanePosition(StartPoint);
    ropeSegments.clear();
    for (int i = 0; i < segmentLength; ++i) ropeSegments.emplace_back(start - Vec2(0.0f, ropeSegLen * static_cast<float>(i)));
}

void RopeController::Simulate() {
    // The pull is one fixed step of displacement per step, not squared: it
    // reaches the next step only through posNow - posOld.
    const float dt = GetGame().GetTime().FixedDeltaTime();
    const int count = static_cast<int>(ropeSegments.size());
    for (int i = 1; i < count; ++i) {
        RopeSegment& point = ropeSegments[static_cast<size_t>(i)];
        const Vec2 velocity = point.posNow - point.posOld;
        point.posOld = point.posNow;
        point.posNow += velocity + kPull * dt;
    }

    // The ends cannot move during the step, so they are read once for all passes.
    const Vec2 start = PlanePosition(StartPoint);
    const Vec2 end = PlanePosition(EndPoint);
    for (int pass = 0; pass < kConstraintPasses; ++pass) ConstrainBetween(start, end);
}

void RopeController::ApplyConstraint() { ConstrainBetween(PlanePosition(StartPoint), PlanePosition(EndPoint)); }

void RopeController::ConstrainBetween(const Vec2& start, const Vec2& end) {
    const int count = static_cast<int>(ropeSegments.size());
    if (count == 0) return;
    ropeSegments.front().posNow = start;
    ropeSegments.back().posNow = end;

    // Links in order, each seeing what the links before it moved in this pass.
    for (int i = 0; i + 1 < count; ++i) {
        RopeSegment& first = ropeSegments[static_cast<size_t>(i)];
        RopeSegment& second = ropeSegments[static_cast<size_t>(i) + 1];
        const Vec2 apart = first.posNow - second.posNow;
        const float dist = glm::length(apart);
        const float error = std::abs(dist - ropeSegLen);

        // The unit vector from the length already taken; points closer than
        // the engine's epsilon have none, so that link waits for the next one.
        Vec2 direction(0.0f);
        if (dist > kVectorEpsilon) {
            if (dist > ropeSegLen) {
                direction = apart / dist;
            } else if (dist < ropeSegLen) {
                direction = -apart / dist;
            }
        }
        const Vec2 change = direction * error;

        // Point 0 is pinned: the first link's whole correction goes to point 1.
        if (i > 0) {
            first.posNow -= change * 0.5f;
            second.posNow += change * 0.5f;
        } else {
            second.posNow += change;
        }
    }
}

void RopeController::DrawRope() {
    lineRenderer->startWidth = lineWidth;
    lineRenderer->endWidth = lineWidth;

    drawnPoints_.resize(ropeSegments.size());
    for (size_t i = 0; i < ropeSegments.size(); ++i)
        drawnPoints_[i] = Vec3(ropeSegments[i].posNow.x, ropeSegments[i].posNow.y, 0.0f);
    lineRenderer->SetPositionCount(static_cast<int>(drawnPoints_.size()));
    lineRenderer->SetPositions(drawnPoints_);
}

}  // namespace lumivar
