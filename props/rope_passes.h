#pragma once

#include <vector>

#include "platform/core/math.h"
#include "props/rope_pass_spec.h"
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
RopeLanes WidestRopeLanes();
void ConstrainRopePasses(RopePoints& points, Vec2 start, Vec2 end, float restLength, int passes, RopeLanes lanes);

// One rope's passes, for a batch.
struct RopePassJob {
    RopePoints* points;
    Vec2 start, end;
    float restLength;
    int passes;
};

// Several ropes' passes run together, each rope's result bit for bit what
// ConstrainRopePasses gives it alone (each rope at most once a run). Ropes
// of the same length run one a vector lane, so that one vector operation
// does a link of each; the others run side by side, so that their chains of
// work, each waiting on itself, overlap. Its scratch grows to the most ropes
// it has run and is kept.
class RopePassBatch {
public:
    void Add(const RopePassJob& job) { jobs_.push_back(job); }
    size_t Size() const { return jobs_.size(); }
    // Runs every rope added since the last run, then forgets them.
    void Run(RopeLanes lanes);
    void Run() { Run(WidestRopeLanes()); }

private:
    std::vector<RopePassJob> jobs_;
    std::vector<RopePassRun> runs_;
    std::vector<RopeBlockScratch> scratch_;
    std::vector<RopePassRun> singles_;           // alone of their length
    std::vector<RopeGroupRun> groups_;           // ropes of one length, a lane each
    std::vector<RopeGroupPoint> groupPoints_;
};

}  // namespace lumivar
