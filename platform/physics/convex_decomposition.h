#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/types.h"

namespace lumivar {

// Box2D's polygons are convex with at most eight corners.
inline constexpr int kMaxConvexVertices = 8;

struct ConvexPiece {
    int count = 0;                      // 3 to kMaxConvexVertices
    Vec2 points[kMaxConvexVertices];    // counter-clockwise
};

// Splits a simple polygon (any winding) into convex pieces: ear clipping into
// triangles, then Hertel-Mehlhorn merging of neighbours while the union stays
// convex and small enough. Corners closer than `weld` are merged first and
// straight corners dropped. A path that crosses itself still yields pieces
// (some may overlap) rather than nothing. The decomposer keeps its scratch
// buffers, so reusing one costs no allocation once they have grown.
class ConvexDecomposer {
public:
    explicit ConvexDecomposer(float weld) : weld_(weld) {}

    // Appends the pieces of `path` to `out`; a path with no area adds none.
    void Decompose(const Vec2* path, size_t count, std::vector<ConvexPiece>& out);

private:
    struct Ring {
        int count = 0;
        int index[kMaxConvexVertices];  // into clean_
        bool alive = true;
    };

    bool Clean(const Vec2* path, size_t count);
    void ClipEars();
    void MergePieces();
    bool TryMerge(Ring& a, const Ring& b) const;
    bool IsStrictlyConvex(const int* index, int count) const;

    float weld_;
    std::vector<Vec2> clean_;      // the path without duplicate or straight corners, counter-clockwise
    std::vector<int> remaining_;   // ear clipping's shrinking ring
    std::vector<Ring> rings_;      // triangles, then merged pieces
};

}  // namespace lumivar
