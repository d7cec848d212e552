/*
 * Every frame shifts each point of the polygon's first path at random and hands the result to the
 * line, the collider and the shadow caster, which keeps them matched. The shifts add up, because
 * the next frame reads the changed path back.
 */
#include "props/poly_wobbler.h"

#include "platform/render/shadow_caster_2d.h"

namespace lumivar {

void PolyWobbler::Describe(TypeInfo<PolyWobbler>& t) { t.Field("Wobbles", &PolyWobbler::Wobbles); }

void PolyWobbler::OnFirstFrame() {
    if (PolygonCollider* own = GetComponent<PolygonCollider>()) Poly = own->SelfRef<PolygonCollider>();
    if (LineRenderer* own = GetComponent<LineRenderer>()) LineRend = own->SelfRef<LineRenderer>();
}

void PolyWobbler::OnFrame() {
    PolygonCollider& poly = *Poly;
    if (poly.PathCount() == 0) return;  // nothing to tremble

    points = poly.Path(0);
    // Sized first, so that every index set below exists.
    LineRend->SetPositionCount(static_cast<int>(points.size()));

    Game& game = GetGame();
    // With Wobbles at 2 and a frame of 0.01 s, a point moves at most 0.02.
    const float step = game.GetTime().DeltaTime() * Wobbles;
    for (size_t i = 0; i < points.size(); ++i) {
        points[i] += game.GetRandom().InsideUnitCircle() * step;
        LineRend->SetPosition(static_cast<int>(i), Vec3(points[i].x, points[i].y, 0.0f));
    }

    poly.SetPath(0, points);
    RefreshShadowCaster(poly);
}

}  // namespace lumivar
