#pragma once

// The rope's correction passes in vector lanes, one pass a lane; included
// by each file that builds them for one kind of processor vector. It uses
// nothing inline from elsewhere (not even std::min), so that a file built
// for a wider vector shares no function with the rest of the game.

#include "props/rope_pass_spec.h"

namespace lumivar {
namespace {

// Up to kRopeBlockPasses passes at once, one vector lane each: in wave w,
// pass p works on link w - 2p. A lane's first point is the second point it
// moved one wave before; its second point is the first point that the pass
// ahead of it (the lane before) moved one wave before. So points flow from
// lane to lane and only the leading pass reads the rope's memory (the
// point the pass before the block left) and only the trailing pass writes
// it. Every lane does the plain link's operations in the plain order, so
// each value rounds the same as in the passes done one after another.
//
// The two ends touch one lane each in a wave: the pass at link 0 (its first
// point is put on the start, and its link's whole change goes to the second
// point) and the pass at the last link (its second point is put on the end).
// Only the vector that holds such a lane selects the end into it.

// A link's change toward the rest length in every lane, rounded as the
// plain link rounds it (none where its points have no direction).
template <typename Lanes, typename V = typename Lanes::V>
inline void LinkChange(V ax, V ay, V bx, V by, V directedFrom, V restLength, V& changeX, V& changeY) {
    const V apartX = Lanes::Sub(ax, bx);
    const V apartY = Lanes::Sub(ay, by);
    const V dist = Lanes::Sqrt(Lanes::Add(Lanes::Mul(apartX, apartX), Lanes::Mul(apartY, apartY)));
    const V directed = Lanes::Greater(dist, directedFrom);
    const V error = Lanes::Sub(dist, restLength);
    changeX = Lanes::And(directed, Lanes::Mul(Lanes::Div(apartX, dist), error));
    changeY = Lanes::And(directed, Lanes::Mul(Lanes::Div(apartY, dist), error));
}

// Sets up a block of `passes` passes (at most kRopeBlockPasses) over the rope as it is now.
inline void BeginPassBlock(const RopePassRun& run, int passes) {
    RopeBlockScratch& s = *run.scratch;
    const float* const x = run.x;
    const float* const y = run.y;
    for (int i = 0; i < RopeBlockScratch::kSlots; ++i) {
        s.firstX[i] = s.secondX[i] = x[0];
        s.firstY[i] = s.secondY[i] = y[0];
    }
    s.secondX[0] = x[1];
    s.secondY[0] = y[1];
    s.passes = passes;
    s.lastWave = (run.spec.links - 1) + 2 * (passes - 1);
}

// One wave of the running block. `Lanes` is one processor's vector: `V`,
// `kLanes` floats, and its few operations.
template <typename Lanes>
inline void RunPassWave(const RopePassRun& run, int wave) {
    using V = typename Lanes::V;
    constexpr int kLanes = Lanes::kLanes;
    static_assert(kLanes <= kRopeWidestLanes);
    RopeBlockScratch& s = *run.scratch;
    float* const x = run.x;
    float* const y = run.y;
    const RopePassSpec& spec = run.spec;
    const int links = spec.links;
    const int passes = s.passes;
    const int vectors = (passes + kLanes - 1) / kLanes;
    const int trailing = passes - 1;
    const V half = Lanes::Set(0.5f), whole = Lanes::Set(1.0f);
    const V directedFrom = Lanes::Set(spec.epsilon), restLength = Lanes::Set(spec.restLength);

    const int firstPass = wave - links + 2 > 0 ? (wave - links + 2) / 2 : 0;
    const int lastPass = wave / 2 < passes - 1 ? wave / 2 : passes - 1;
    // The ends, each read by one lane this wave (or none): -1 for none.
    const int atStart = wave % 2 == 0 && wave / 2 < passes ? wave / 2 : -1;
    const int endWave = wave - (links - 1);
    const int atEnd = endWave >= 0 && endWave % 2 == 0 && endWave / 2 < passes ? endWave / 2 : -1;

    // The point the leading pass reaches next wave, as the passes before the block left it.
    const int ahead = wave + 2 < links ? wave + 2 : links;
    V carryX = Lanes::Set(x[ahead]), carryY = Lanes::Set(y[ahead]);
    const int lastVector = lastPass / kLanes;
    for (int v = firstPass / kLanes; v <= lastVector; ++v) {
        float* const fx = s.firstX + kLanes * v;
        float* const fy = s.firstY + kLanes * v;
        float* const sx = s.secondX + kLanes * v;
        float* const sy = s.secondY + kLanes * v;
        V ax = Lanes::Load(fx), ay = Lanes::Load(fy);
        V bx = Lanes::Load(sx), by = Lanes::Load(sy);
        V secondShare = half;  // of the link's change that its second point takes
        if (atStart >= 0 && atStart / kLanes == v) {
            const V lane = Lanes::LaneMask(atStart % kLanes);
            ax = Lanes::Select(lane, Lanes::Set(spec.startX), ax);
            ay = Lanes::Select(lane, Lanes::Set(spec.startY), ay);
            secondShare = Lanes::Select(lane, whole, half);
        }
        if (atEnd >= 0 && atEnd / kLanes == v) {
            const V lane = Lanes::LaneMask(atEnd % kLanes);
            bx = Lanes::Select(lane, Lanes::Set(spec.endX), bx);
            by = Lanes::Select(lane, Lanes::Set(spec.endY), by);
        }

        V changeX, changeY;
        LinkChange<Lanes>(ax, ay, bx, by, directedFrom, restLength, changeX, changeY);

        // The first point of the lane at link 0 is moved too, but that
        // value is never read: the start is set again in every pass.
        const V movedAX = Lanes::Sub(ax, Lanes::Mul(changeX, half));
        const V movedAY = Lanes::Sub(ay, Lanes::Mul(changeY, half));
        const V movedBX = Lanes::Add(bx, Lanes::Mul(changeX, secondShare));
        const V movedBY = Lanes::Add(by, Lanes::Mul(changeY, secondShare));

        if (v == trailing / kLanes) {
            const int trailingLink = wave - 2 * trailing;
            if (trailingLink >= 0 && trailingLink < links) {
                const int lane = trailing % kLanes;
                if (trailingLink > 0) {
                    x[trailingLink] = Lanes::Get(movedAX, lane);
                    y[trailingLink] = Lanes::Get(movedAY, lane);
                }
                if (trailingLink == links - 1) {
                    x[links] = Lanes::Get(movedBX, lane);
                    y[links] = Lanes::Get(movedBY, lane);
                }
            }
        }

        Lanes::Store(fx, movedBX);
        Lanes::Store(fy, movedBY);
        Lanes::Store(sx, Lanes::ShiftIn(carryX, movedAX));
        Lanes::Store(sy, Lanes::ShiftIn(carryY, movedAY));
        carryX = movedAX;
        carryY = movedAY;
    }
    // The pass that starts next wave takes its second point from the last lane moved.
    if (lastVector + 1 < vectors) {
        float* const sx = s.secondX + kLanes * (lastVector + 1);
        float* const sy = s.secondY + kLanes * (lastVector + 1);
        Lanes::Store(sx, Lanes::ShiftIn(carryX, Lanes::Load(sx)));
        Lanes::Store(sy, Lanes::ShiftIn(carryY, Lanes::Load(sy)));
    }
}

// Every pass of every run, in blocks of kRopeBlockPasses. The runs go wave
// by wave side by side: a rope's waves wait on each other, other ropes'
// waves do not, so the processor overlaps them.
template <typename Lanes>
void RunPassesInLanes(const RopePassRun* runs, int count) {
    for (int done = 0;; done += kRopeBlockPasses) {
        int lastWave = -1;
        for (int r = 0; r < count; ++r) {
            const int left = runs[r].spec.passes - done;
            runs[r].scratch->lastWave = -1;
            if (left <= 0) continue;
            BeginPassBlock(runs[r], left < kRopeBlockPasses ? left : kRopeBlockPasses);
            if (runs[r].scratch->lastWave > lastWave) lastWave = runs[r].scratch->lastWave;
        }
        if (lastWave < 0) return;
        for (int wave = 0; wave <= lastWave; ++wave)
            for (int r = 0; r < count; ++r)
                if (wave <= runs[r].scratch->lastWave) RunPassWave<Lanes>(runs[r], wave);
    }
}

// Ropes of equal length side by side, one rope a lane, all lanes on the
// same link of the same pass: the passes' staggered waves as above, but
// with the links of a wave taken one after another, each as one vector over
// the ropes. Each lane does the plain link's operations in the plain order.
// The points are copied into the group's slots and back.
template <typename Lanes>
void RunRopeGroup(const RopeGroupRun& group) {
    using V = typename Lanes::V;
    constexpr int kLanes = Lanes::kLanes;
    static_assert(kLanes <= kRopeWidestLanes);
    const RopePassSpec& spec = group.ropes[0].spec;
    const int links = spec.links;
    const int passes = spec.passes;
    RopeGroupPoint* const points = group.points;
    // Lanes without a rope repeat the first one and are never copied back.
    alignas(32) float ends[2][kLanes];
    for (int lane = 0; lane < kLanes; ++lane) {
        const RopePassRun& rope = group.ropes[lane < group.count ? lane : 0];
        for (int i = 0; i <= links; ++i) {
            points[i].x[lane] = rope.x[i];
            points[i].y[lane] = rope.y[i];
        }
        ends[0][lane] = rope.spec.endX;
        ends[1][lane] = rope.spec.endY;
    }
    const V endX = Lanes::Load(ends[0]), endY = Lanes::Load(ends[1]);
    const V half = Lanes::Set(0.5f);
    const V directedFrom = Lanes::Set(spec.epsilon), restLength = Lanes::Set(spec.restLength);

    const int lastWave = (links - 1) + 2 * (passes - 1);
    for (int wave = 0; wave <= lastWave; ++wave) {
        const int firstPass = wave - links + 2 > 0 ? (wave - links + 2) / 2 : 0;
        const int lastPass = wave / 2 < passes - 1 ? wave / 2 : passes - 1;
        for (int pass = firstPass; pass <= lastPass; ++pass) {
            const int link = wave - 2 * pass;
            RopeGroupPoint& first = points[link];
            RopeGroupPoint& second = points[link + 1];
            const V ax = Lanes::Load(first.x), ay = Lanes::Load(first.y);
            // The pass's pin on the end: only its last link reads that point.
            const bool last = link == links - 1;
            const V bx = last ? endX : Lanes::Load(second.x);
            const V by = last ? endY : Lanes::Load(second.y);

            V changeX, changeY;
            LinkChange<Lanes>(ax, ay, bx, by, directedFrom, restLength, changeX, changeY);
            if (link > 0) {
                Lanes::Store(first.x, Lanes::Sub(ax, Lanes::Mul(changeX, half)));
                Lanes::Store(first.y, Lanes::Sub(ay, Lanes::Mul(changeY, half)));
                Lanes::Store(second.x, Lanes::Add(bx, Lanes::Mul(changeX, half)));
                Lanes::Store(second.y, Lanes::Add(by, Lanes::Mul(changeY, half)));
            } else {
                Lanes::Store(second.x, Lanes::Add(bx, changeX));
                Lanes::Store(second.y, Lanes::Add(by, changeY));
            }
        }
    }

    for (int lane = 0; lane < group.count; ++lane) {
        const RopePassRun& rope = group.ropes[lane];
        for (int i = 1; i <= links; ++i) {
            rope.x[i] = points[i].x[lane];
            rope.y[i] = points[i].y[lane];
        }
    }
}

}  // namespace
}  // namespace lumivar
