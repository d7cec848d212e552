#include "props/rope_controller.h"

#include <algorithm>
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
    ConstrainPasses(PlanePosition(StartPoint), PlanePosition(EndPoint), kConstraintPasses);
}

void RopeController::ApplyConstraint() { ConstrainPasses(PlanePosition(StartPoint), PlanePosition(EndPoint), 1); }

void RopeController::CorrectLink(int link) {
    RopeSegment& first = ropeSegments[static_cast<size_t>(link)];
    RopeSegment& second = ropeSegments[static_cast<size_t>(link) + 1];
    const Vec2 apart = first.posNow - second.posNow;
    const float dist = glm::length(apart);

    // Toward the rest length by the whole error: (apart / dist) * (dist - rest)
    // rounds exactly as the unit vector toward the rest length times
    // |dist - rest| (negation is exact), without an unpredictable branch on
    // the sign. Points closer than the engine's epsilon have no direction,
    // so that link waits for the next one.
    const Vec2 change = dist > kVectorEpsilon ? (apart / dist) * (dist - ropeSegLen) : Vec2(0.0f);

    // Point 0 is pinned: the first link's whole correction goes to point 1.
    if (link > 0) {
        first.posNow -= change * 0.5f;
        second.posNow += change * 0.5f;
    } else {
        second.posNow += change;
    }
}

void RopeController::ConstrainPasses(const Vec2& start, const Vec2& end, int passes) {
    const int count = static_cast<int>(ropeSegments.size());
    if (count < 2) {
        // A single point is both ends: on the start, then on the end, every pass.
        if (count == 1) ropeSegments.front().posNow = end;
        return;
    }
    const int links = count - 1;
    ropeSegments.front().posNow = start;  // no correction moves point 0, so once holds for every pass

    // Link i of a pass needs link i - 1 of the same pass and link i + 1 of
    // the pass before. A pass two links behind the one ahead of it touches
    // other points, so the passes run as a staggered wave: every link of a
    // wave is independent of the others and the processor overlaps them,
    // while each link still sees exactly the values of the in-order passes.
    const int lastWave = (links - 1) + 2 * (passes - 1);
    for (int wave = 0; wave <= lastWave; ++wave) {
        const int firstPass = std::max(0, (wave - links + 2) / 2);
        const int lastPass = std::min(passes - 1, wave / 2);
        for (int pass = firstPass; pass <= lastPass; ++pass) {
            const int link = wave - 2 * pass;
            // The pass's pin on the end: only its last link reads that point.
            if (link == links - 1) ropeSegments.back().posNow = end;
            CorrectLink(link);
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
