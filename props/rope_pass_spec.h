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

}  // namespace lumivar
