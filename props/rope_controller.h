#pragma once

#include <vector>

#include "platform/core/game.h"
#include "platform/render/line_renderer.h"
#include "props/rope_points.h"

namespace lumivar {

class RopeSteps;

// A hanging rope drawn between two scene points: a chain of points moved by
// Verlet integration under a constant pull and held at a fixed link length
// by 50 correction passes per physics step. It has no colliders and touches
// no body; it is only drawn, through the line renderer on its own object.
// The two ends follow their transforms every step, wherever they move.
class RopeController : public Behaviour {
public:
    static constexpr float kSegmentRestLength = 0.25f;
    static constexpr float kLineWidth = 0.1f;
    static constexpr int kConstraintPasses = 50;
    static constexpr int kFewestPoints = 2;  // a scene's smallest segmentLength

    Ref<SceneObject> StartPoint;           // scene-set; point 0 sits on it
    Ref<SceneObject> EndPoint;             // scene-set; the last point is put on it at the start of every pass
    Ref<LineRenderer> lineRenderer;        // the own object's, taken before the first frame
    RopePoints points;                     // filled before the first frame, index 0 at StartPoint
    int segmentLength = 45;                // scene-set; points (not links), at least 2 in a scene file

    static void Describe(TypeInfo<RopeController>& t);

    void OnFirstFrame() override;
    // A step; its passes run with the other ropes' (RopeSteps) where the game has them.
    void OnPhysicsStep() override;
    void OnFrame() override { DrawRope(); }

    // A whole step, now.
    void Simulate();
    // One constraint pass: the ends on their transforms, then every link in order.
    void ApplyConstraint();
    void DrawRope();

private:
    void MovePoints();

    RopeSteps* steps_ = nullptr;            // the game's, if it has them
    float ropeSegLen = kSegmentRestLength;  // rest length of every link
    float lineWidth = kLineWidth;           // drawn width at both ends
    std::vector<Vec3> drawnPoints_;         // reused every frame, so drawing allocates nothing
};

}  // namespace lumivar
