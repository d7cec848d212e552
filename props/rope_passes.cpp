#include "props/rope_passes.h"

#include <algorithm>
#include <cmath>

#include "props/rope_pass_spec.h"

#if defined(__x86_64__)
#include <emmintrin.h>

#include "props/rope_pass_lanes.h"
#include "props/rope_passes_avx2.h"
#endif

namespace lumivar {

namespace {

// Link `link` toward the rest length. (apart / dist) * (dist - rest) rounds
// exactly as the unit vector toward the rest length times |dist - rest|
// (negation is exact), without a branch on the sign.
void CorrectLink(float* x, float* y, int link, float rest, float epsilon) {
    const float apartX = x[link] - x[link + 1];
    const float apartY = y[link] - y[link + 1];
    const float dist = std::sqrt(apartX * apartX + apartY * apartY);
    float changeX = 0.0f;
    float changeY = 0.0f;
    if (dist > epsilon) {
        changeX = (apartX / dist) * (dist - rest);
        changeY = (apartY / dist) * (dist - rest);
    }
    if (link > 0) {
        x[link] -= changeX * 0.5f;
        y[link] -= changeY * 0.5f;
        x[link + 1] += changeX * 0.5f;
        y[link + 1] += changeY * 0.5f;
    } else {
        x[link + 1] += changeX;
        y[link + 1] += changeY;
    }
}

// The passes as a staggered wave: link i of a pass needs link i - 1 of the
// same pass and link i + 1 of the pass before, so a pass two links behind
// the one ahead of it touches other points, and the links of a wave are
// independent of each other.
void RunPassesOneByOne(float* x, float* y, const RopePassSpec& spec) {
    const int links = spec.links;
    const int passes = spec.passes;
    const int lastWave = (links - 1) + 2 * (passes - 1);
    for (int wave = 0; wave <= lastWave; ++wave) {
        const int firstPass = std::max(0, (wave - links + 2) / 2);
        const int lastPass = std::min(passes - 1, wave / 2);
        for (int pass = firstPass; pass <= lastPass; ++pass) {
            const int link = wave - 2 * pass;
            // The pass's pin on the end: only its last link reads that point.
            if (link == links - 1) {
                x[links] = spec.endX;
                y[links] = spec.endY;
            }
            CorrectLink(x, y, link, spec.restLength, spec.epsilon);
        }
    }
}


#if defined(__x86_64__)

// Four lanes, in every x86-64 processor.
struct Sse2Lanes {
    using V = __m128;
    static constexpr int kLanes = 4;
    static V Load(const float* p) { return _mm_load_ps(p); }
    static void Store(float* p, V v) { _mm_store_ps(p, v); }
    static V Set(float f) { return _mm_set1_ps(f); }
    static V Add(V a, V b) { return _mm_add_ps(a, b); }
    static V Sub(V a, V b) { return _mm_sub_ps(a, b); }
    static V Mul(V a, V b) { return _mm_mul_ps(a, b); }
    static V Div(V a, V b) { return _mm_div_ps(a, b); }
    static V Sqrt(V a) { return _mm_sqrt_ps(a); }
    static V Greater(V a, V b) { return _mm_cmpgt_ps(a, b); }
    static V And(V a, V b) { return _mm_and_ps(a, b); }
    static V Select(V mask, V a, V b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }
    static V LaneMask(int lane) {
        return _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_set1_epi32(lane), _mm_setr_epi32(0, 1, 2, 3)));
    }
    static float Get(V v, int lane) {
        alignas(16) float lanes[kLanes];
        _mm_store_ps(lanes, v);
        return lanes[lane];
    }
    // [carry[3], v[0], v[1], v[2]]: each lane takes the value of the lane before.
    static V ShiftIn(V carry, V v) {
        const V edge = _mm_shuffle_ps(carry, v, _MM_SHUFFLE(0, 0, 3, 3));  // [c3, c3, v0, v0]
        return _mm_shuffle_ps(edge, v, _MM_SHUFFLE(2, 1, 2, 0));           // [c3, v0, v1, v2]
    }
};

#endif

}  // namespace

bool RopeLanesAvailable(RopeLanes lanes) {
    switch (lanes) {
        case RopeLanes::One: return true;
#if defined(__x86_64__)
        case RopeLanes::Four: return true;
        case RopeLanes::Eight: return __builtin_cpu_supports("avx2");
#else
        case RopeLanes::Four:
        case RopeLanes::Eight: return false;
#endif
    }
    return false;
}

void ConstrainRopePasses(RopePoints& points, Vec2 start, Vec2 end, float restLength, int passes, RopeLanes lanes) {
    const int count = static_cast<int>(points.Size());
    if (count < 2) {
        // A single point is both ends: on the start, then on the end, every pass.
        if (count == 1) points.SetNow(0, end);
        return;
    }
    points.SetNow(0, start);  // no correction moves point 0, so once holds for every pass
    const RopePassSpec spec{start.x, start.y, end.x, end.y, restLength, kVectorEpsilon, count - 1, passes};
    float* const x = points.X();
    float* const y = points.Y();
#if defined(__x86_64__)
    if (lanes == RopeLanes::Eight) return RunRopePassesAvx2(x, y, spec);
    if (lanes == RopeLanes::Four) return RunPassesInLanes<Sse2Lanes>(x, y, spec);
#endif
    RunPassesOneByOne(x, y, spec);
}

void ConstrainRopePasses(RopePoints& points, Vec2 start, Vec2 end, float restLength, int passes) {
    const RopeLanes widest = RopeLanesAvailable(RopeLanes::Eight)  ? RopeLanes::Eight
                             : RopeLanesAvailable(RopeLanes::Four) ? RopeLanes::Four
                                                                   : RopeLanes::One;
    ConstrainRopePasses(points, start, end, restLength, passes, widest);
}

}  // namespace lumivar
