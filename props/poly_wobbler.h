#pragma once

#include <vector>

#include "platform/core/game.h"
#include "platform/physics/polygon_collider.h"
#include "platform/render/line_renderer.h"

namespace lumivar {

// Makes an outline tremble: every frame each point of path 0 of the own
// polygon collider takes a small random step, the outline is redrawn through
// the own line renderer (collider-local coordinates, so the line keeps to
// its object's local space) and the shadow caster re-reads the shape. The
// steps are never pulled back: the outline drifts as a random walk.
class PolyWobbler : public Behaviour {
public:
    Ref<PolygonCollider> Poly;   // the own object's, taken before the first frame
    Ref<LineRenderer> LineRend;  // the own object's, taken before the first frame
    float Wobbles = 1.0f;        // scene-set; strength of the trembling, units per second
    std::vector<Vec2> points;    // working copy of path 0, rewritten every frame

    static void Describe(TypeInfo<PolyWobbler>& t);

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace lumivar
