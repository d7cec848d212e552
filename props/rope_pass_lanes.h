#pragma once

// The rope's correction passes in vector lanes, one pass a lane; included
// by each file that builds them for one kind of processor vector. It uses
// nothing inline from elsewhere (not even std::min), so that a file built
// for a wider vector shares no function with the rest of the game.

#include "props/rope_pass_spec.h"

namespace lumivar {
namespace {

// Up to kBlockPasses passes at once, one vector lane each: in wave w,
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
constexpr int kBlockPasses = 64;

// `Lanes` is one processor's vector: `V`, `kLanes` floats, and its few operations.
template <typename Lanes>
void RunPassBlock(float* x, float* y, const RopePassSpec& spec, int passes) {
    using V = typename Lanes::V;
    const int links = spec.links;
    constexpr int kLanes = Lanes::kLanes;
    constexpr int kSlots = kBlockPasses + kLanes;
    alignas(32) float firstX[kSlots], firstY[kSlots], secondX[kSlots], secondY[kSlots];
    for (int i = 0; i < kSlots; ++i) {
        firstX[i] = secondX[i] = x[0];
        firstY[i] = secondY[i] = y[0];
    }
    secondX[0] = x[1];
    secondY[0] = y[1];

    const int vectors = (passes + kLanes - 1) / kLanes;
    const int trailing = passes - 1;
    const V half = Lanes::Set(0.5f), whole = Lanes::Set(1.0f);
    const V startX = Lanes::Set(spec.startX), startY = Lanes::Set(spec.startY);
    const V endX = Lanes::Set(spec.endX), endY = Lanes::Set(spec.endY);
    const V directedFrom = Lanes::Set(spec.epsilon), restLength = Lanes::Set(spec.restLength);
    const int lastWave = (links - 1) + 2 * (passes - 1);

    for (int wave = 0; wave <= lastWave; ++wave) {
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
            float* const fx = firstX + kLanes * v;
            float* const fy = firstY + kLanes * v;
            float* const sx = secondX + kLanes * v;
            float* const sy = secondY + kLanes * v;
            V ax = Lanes::Load(fx), ay = Lanes::Load(fy);
            V bx = Lanes::Load(sx), by = Lanes::Load(sy);
            V secondShare = half;  // of the link's change that its second point takes
            if (atStart >= 0 && atStart / kLanes == v) {
                const V lane = Lanes::LaneMask(atStart % kLanes);
                ax = Lanes::Select(lane, startX, ax);
                ay = Lanes::Select(lane, startY, ay);
                secondShare = Lanes::Select(lane, whole, half);
            }
            if (atEnd >= 0 && atEnd / kLanes == v) {
                const V lane = Lanes::LaneMask(atEnd % kLanes);
                bx = Lanes::Select(lane, endX, bx);
                by = Lanes::Select(lane, endY, by);
            }

            const V apartX = Lanes::Sub(ax, bx);
            const V apartY = Lanes::Sub(ay, by);
            const V dist = Lanes::Sqrt(Lanes::Add(Lanes::Mul(apartX, apartX), Lanes::Mul(apartY, apartY)));
            const V directed = Lanes::Greater(dist, directedFrom);
            const V error = Lanes::Sub(dist, restLength);
            const V changeX = Lanes::And(directed, Lanes::Mul(Lanes::Div(apartX, dist), error));
            const V changeY = Lanes::And(directed, Lanes::Mul(Lanes::Div(apartY, dist), error));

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
            float* const sx = secondX + kLanes * (lastVector + 1);
            float* const sy = secondY + kLanes * (lastVector + 1);
            Lanes::Store(sx, Lanes::ShiftIn(carryX, Lanes::Load(sx)));
            Lanes::Store(sy, Lanes::ShiftIn(carryY, Lanes::Load(sy)));
        }
    }
}

// Every pass, in blocks of kBlockPasses.
template <typename Lanes>
void RunPassesInLanes(float* x, float* y, const RopePassSpec& spec) {
    const int passes = spec.passes;
    for (int done = 0; done < passes; done += kBlockPasses)
        RunPassBlock<Lanes>(x, y, spec, passes - done < kBlockPasses ? passes - done : kBlockPasses);
}

}  // namespace
}  // namespace lumivar
