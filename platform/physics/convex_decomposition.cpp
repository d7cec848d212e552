/*
 * Cuts one polygon path into convex pieces in three stages that share member buffers. Clean fills
 * clean_ with a counter-clockwise path, ClipEars turns it into triangles in rings_, and
 * MergePieces joins those in place. Rings hold indices into clean_, so clean_ must stay untouched
 * until Decompose has copied the points out. The order is fixed, since each stage relies on what
 * the one before it established.
 */
#include "platform/physics/convex_decomposition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/math.h"

namespace lumivar {

namespace {


// Twice the signed area; positive for counter-clockwise.
float SignedArea2(const std::vector<Vec2>& p) {
    float area = 0.0f;
    for (size_t i = 0, n = p.size(); i < n; ++i) area += Cross2D(p[i], p[(i + 1) % n]);
    return area;
}

// A corner turns left when the cross of its two edges is positive beyond
// rounding, measured against the edges' lengths.
float Turn(const Vec2& a, const Vec2& b, const Vec2& c) { return Cross2D(b - a, c - b); }

bool TurnsLeft(const Vec2& a, const Vec2& b, const Vec2& c) {
    // Scaling by both lengths makes this a test on the sine of the turning angle, so it does not
    // depend on the polygon's size. A zero-length edge compares 0 > 0 and is no left turn.
    const float limit = 1e-6f * glm::length(b - a) * glm::length(c - b);
    return Turn(a, b, c) > limit;
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return Cross2D(b - a, p - a) >= 0.0f && Cross2D(c - b, p - b) >= 0.0f && Cross2D(a - c, p - c) >= 0.0f;
}

}  // namespace

void ConvexDecomposer::Decompose(const Vec2* path, size_t count, std::vector<ConvexPiece>& out) {
    if (!Clean(path, count)) return;
    ClipEars();
    MergePieces();
    for (const Ring& ring : rings_) {
        if (!ring.alive) continue;
        ConvexPiece piece;
        piece.count = ring.count;
        for (int i = 0; i < ring.count; ++i) piece.points[i] = clean_[static_cast<size_t>(ring.index[i])];
        out.push_back(piece);
    }
}

bool ConvexDecomposer::Clean(const Vec2* path, size_t count) {
    clean_.clear();
    for (size_t i = 0; i < count; ++i) {
        const Vec2 p = path[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        // Distance is taken from the last kept corner, not the last input point: with a weld of
        // 0.1, x = 0, 0.06, 0.12 keeps 0 and 0.12.
        if (!clean_.empty() && glm::distance(clean_.back(), p) < weld_) continue;
        clean_.push_back(p);
    }
    while (clean_.size() > 1 && glm::distance(clean_.back(), clean_.front()) < weld_) clean_.pop_back();
    if (clean_.size() < 3) return false;
    // From here on a left turn means a convex corner, which the ear and merge tests assume.
    if (SignedArea2(clean_) < 0.0f) std::reverse(clean_.begin(), clean_.end());

    // Straight corners add nothing but degenerate ears.
    bool removed = true;
    while (removed && clean_.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < clean_.size() && clean_.size() >= 3; ++i) {
            const size_t n = clean_.size();
            const Vec2& a = clean_[(i + n - 1) % n];
            const Vec2& b = clean_[i];
            const Vec2& c = clean_[(i + 1) % n];
            const float limit = 1e-6f * glm::length(b - a) * glm::length(c - b);
            // The dot product tells a straight corner from a spike: (0,0), (1,0), (2,0) gives 1
            // and the middle goes, while (0,0), (2,0), (1,0) gives -2 and stays.
            if (std::fabs(Turn(a, b, c)) <= limit && glm::dot(b - a, c - b) > 0.0f) {
                clean_.erase(clean_.begin() + static_cast<long>(i));
                removed = true;
            }
        }
    }
    return clean_.size() >= 3 && SignedArea2(clean_) > 0.0f;
}

void ConvexDecomposer::ClipEars() {
    rings_.clear();
    remaining_.resize(clean_.size());
    for (size_t i = 0; i < remaining_.size(); ++i) remaining_[i] = static_cast<int>(i);

    auto emit = [this](int a, int b, int c) {
        // A flat or clockwise triangle is dropped, though its corner still leaves the ring, so
        // rings_ starts out with strictly convex counter-clockwise triangles only.
        if (!TurnsLeft(clean_[static_cast<size_t>(a)], clean_[static_cast<size_t>(b)], clean_[static_cast<size_t>(c)]))
            return;
        Ring ring;
        ring.count = 3;
        ring.index[0] = a;
        ring.index[1] = b;
        ring.index[2] = c;
        rings_.push_back(ring);
    };

    while (remaining_.size() > 3) {
        const size_t m = remaining_.size();
        size_t ear = m;
        size_t mostConvex = 0;
        float bestTurn = -std::numeric_limits<float>::infinity();
        for (size_t k = 0; k < m && ear == m; ++k) {
            const int i0 = remaining_[(k + m - 1) % m];
            const int i1 = remaining_[k];
            const int i2 = remaining_[(k + 1) % m];
            const Vec2& a = clean_[static_cast<size_t>(i0)];
            const Vec2& b = clean_[static_cast<size_t>(i1)];
            const Vec2& c = clean_[static_cast<size_t>(i2)];
            const float turn = Turn(a, b, c);
            if (turn > bestTurn) {
                bestTurn = turn;
                mostConvex = k;
            }
            if (!TurnsLeft(a, b, c)) continue;
            bool empty = true;
            for (size_t j = 0; j < m && empty; ++j) {
                const int other = remaining_[j];
                if (other == i0 || other == i1 || other == i2) continue;
                const Vec2& p = clean_[static_cast<size_t>(other)];
                // Such a corner lies on the triangle's edge, which InTriangle counts as inside, so
                // it would block the ear.
                if (p == a || p == b || p == c) continue;  // a ring that touches itself
                empty = !InTriangle(p, a, b, c);
            }
            if (empty) ear = k;
        }
        // No clean ear: the path crosses itself. Cut the most convex corner
        // anyway so the rest still becomes pieces.
        if (ear == m) ear = mostConvex;
        emit(remaining_[(ear + m - 1) % m], remaining_[ear], remaining_[(ear + 1) % m]);
        // One corner leaves per pass whatever emit did, so the loop ends; a square takes one pass
        // and yields at most two triangles.
        remaining_.erase(remaining_.begin() + static_cast<long>(ear));
    }
    emit(remaining_[0], remaining_[1], remaining_[2]);
}

// Passes repeat until one joins nothing, because a ring that grew may now fit a neighbour that was
// refused before. Absorbed rings are only marked dead, which keeps the positions a and b valid
// during the loops.
void ConvexDecomposer::MergePieces() {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t a = 0; a < rings_.size(); ++a) {
            if (!rings_[a].alive) continue;
            for (size_t b = a + 1; b < rings_.size(); ++b) {
                if (!rings_[b].alive || !TryMerge(rings_[a], rings_[b])) continue;
                rings_[b].alive = false;
                merged = true;
            }
        }
    }
}

bool ConvexDecomposer::TryMerge(Ring& a, const Ring& b) const {
    // The shared edge's two corners are in both rings: 3 + 3 gives 4, 5 + 5 gives 8, and 6 + 5
    // gives 9 and is refused.
    if (a.count + b.count - 2 > kMaxConvexVertices) return false;
    // A shared edge runs u->v in a and v->u in b.
    for (int ea = 0; ea < a.count; ++ea) {
        const int u = a.index[ea];
        const int v = a.index[(ea + 1) % a.count];
        for (int eb = 0; eb < b.count; ++eb) {
            if (b.index[eb] != v || b.index[(eb + 1) % b.count] != u) continue;
            int joined[2 * kMaxConvexVertices];
            int n = 0;
            // With a = 0 1 2 and b = 0 2 3 the shared edge is 2->0 in a: this copies 0 1 2 and the
            // next loop adds 3.
            for (int i = 1; i <= a.count; ++i) joined[n++] = a.index[(ea + i) % a.count];  // v ... u
            for (int i = 2; i < b.count; ++i) joined[n++] = b.index[(eb + i) % b.count];   // after u, before v
            // The first shared edge found decides. On refusal a is unchanged, because the union
            // was built in joined.
            if (!IsStrictlyConvex(joined, n)) return false;
            a.count = n;
            std::copy(joined, joined + n, a.index);
            return true;
        }
    }
    return false;
}

bool ConvexDecomposer::IsStrictlyConvex(const int* index, int count) const {
    for (int i = 0; i < count; ++i) {
        const Vec2& a = clean_[static_cast<size_t>(index[(i + count - 1) % count])];
        const Vec2& b = clean_[static_cast<size_t>(index[i])];
        const Vec2& c = clean_[static_cast<size_t>(index[(i + 1) % count])];
        if (!TurnsLeft(a, b, c)) return false;
    }
    return true;
}

}  // namespace lumivar
