#pragma once

namespace lumivar {

// What every pass of one run over a rope's links shares, in plain floats
// (the file built for wider vectors includes no vector types).
struct RopePassSpec {
    float startX, startY;  // where each pass puts point 0
    float endX, endY;      // where each pass puts the last point
    float restLength;      // of every link
    float epsilon;         // points closer than this have no direction
    int links;             // points - 1, at least 1
    int passes;
};

// Up to this many passes of a rope run at once, one vector lane each.
inline constexpr int kRopeBlockPasses = 64;
inline constexpr int kRopeWidestLanes = 8;

// Where the lanes of a rope's running block of passes hand points on to
// each other, and how far the block goes.
struct RopeBlockScratch {
    static constexpr int kSlots = kRopeBlockPasses + kRopeWidestLanes;
    alignas(32) float firstX[kSlots];
    alignas(32) float firstY[kSlots];
    alignas(32) float secondX[kSlots];
    alignas(32) float secondY[kSlots];
    int passes;    // in the running block
    int lastWave;  // of the running block
};

// One rope's passes as the lanes take them, beside other ropes' passes.
struct RopePassRun {
    float* x;
    float* y;
    RopePassSpec spec;
    RopeBlockScratch* scratch;
};

// One point of a group of ropes of equal length, each rope in a lane.
struct alignas(32) RopeGroupPoint {
    float x[kRopeWidestLanes];
    float y[kRopeWidestLanes];
};

// Up to a vector's lanes of ropes with the same number of links and passes:
// `points` holds one slot for each of their points.
struct RopeGroupRun {
    const RopePassRun* ropes;
    int count;
    RopeGroupPoint* points;
};

}  // namespace lumivar
