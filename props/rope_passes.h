#pragma once

#include "platform/core/math.h"
#include "props/rope_points.h"

namespace lumivar {

// `passes` correction passes over a rope's links, with the ends at `start`
// and `end`: each pass puts point 0 on the start and the last point on the
// end, then pulls every link in order toward `restLength` by its whole
// error, point 0 pinned (the first link's whole correction goes to point 1).
// Points closer than kVectorEpsilon have no direction, so their link waits.
// A single point is put on the end.
//
// The result is bit for bit that of the passes done one after another; the
// work is ordered differently so that independent links run side by side.
void ConstrainRopePasses(RopePoints& points, Vec2 start, Vec2 end, float restLength, int passes);

// The ways the passes can run, each with the same result: one link at a
// time, or one pass a lane in four or eight lanes of the processor's
// vectors. ConstrainRopePasses takes the widest the processor has; the
// choice is for tests and benchmarks.
enum class RopeLanes { One, Four, Eight };
bool RopeLanesAvailable(RopeLanes lanes);
void ConstrainRopePasses(RopePoints& points, Vec2 start, Vec2 end, float restLength, int passes, RopeLanes lanes);

}  // namespace lumivar
