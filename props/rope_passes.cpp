#include "props/rope_passes.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// Puts point 0 on the start, once for every pass (no correction moves it),
// and describes the rope's run; false when the rope has no link to run.
bool PrepareRun(RopePoints& points, Vec2 start, Vec2 end, float restLength, int passes, RopeBlockScratch& scratch,
                RopePassRun& run) {
    const int count = static_cast<int>(points.Size());
    if (count < 2) {
        // A single point is both ends: on the start, then on the end, every pass.
        if (count == 1) points.SetNow(0, end);
        return false;
    }
    points.SetNow(0, start);
    run = {points.X(), points.Y(), {start.x, start.y, end.x, end.y, restLength, kVectorEpsilon, count - 1, passes},
           &scratch};
    return true;
}

void RunGroup(const RopeGroupRun& group, RopeLanes lanes) {
#if defined(__x86_64__)
    if (lanes == RopeLanes::Eight) return RunRopeGroupAvx2(group);
    if (lanes == RopeLanes::Four) return RunRopeGroup<Sse2Lanes>(group);
#endif
    for (int r = 0; r < group.count; ++r) RunPassesOneByOne(group.ropes[r].x, group.ropes[r].y, group.ropes[r].spec);
}

void RunAll(const RopePassRun* runs, int count, RopeLanes lanes) {
#if defined(__x86_64__)
    if (lanes == RopeLanes::Eight) return RunRopePassesAvx2(runs, count);
    if (lanes == RopeLanes::Four) return RunPassesInLanes<Sse2Lanes>(runs, count);
#endif
    for (int r = 0; r < count; ++r) RunPassesOneByOne(runs[r].x, runs[r].y, runs[r].spec);
}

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

RopeLanes WidestRopeLanes() {
    static const RopeLanes widest = RopeLanesAvailable(RopeLanes::Eight)  ? RopeLanes::Eight
                                    : RopeLanesAvailable(RopeLanes::Four) ? RopeLanes::Four
                                                                          : RopeLanes::One;
    return widest;
}

void ConstrainRopePasses(RopePoints& points, Vec2 start, Vec2 end, float restLength, int passes, RopeLanes lanes) {
    RopeBlockScratch scratch;
    RopePassRun run;
    if (PrepareRun(points, start, end, restLength, passes, scratch, run)) RunAll(&run, 1, lanes);
}

void ConstrainRopePasses(RopePoints& points, Vec2 start, Vec2 end, float restLength, int passes) {
    ConstrainRopePasses(points, start, end, restLength, passes, WidestRopeLanes());
}

void RopePassBatch::Run(RopeLanes lanes) {
    if (scratch_.size() < jobs_.size()) scratch_.resize(jobs_.size());
    runs_.clear();
    for (const RopePassJob& job : jobs_) {
        RopePassRun run;
        if (PrepareRun(*job.points, job.start, job.end, job.restLength, job.passes, scratch_[runs_.size()], run))
            runs_.push_back(run);
    }
    jobs_.clear();
    const int width = lanes == RopeLanes::Eight ? 8 : lanes == RopeLanes::Four ? 4 : 1;
    if (width == 1) return RunAll(runs_.data(), static_cast<int>(runs_.size()), lanes);

    // Ropes of one length go a lane each, as many at once as the vector
    // holds; a rope alone of its length runs its passes across the lanes.
    const auto shorter = [](const RopePassRun& a, const RopePassRun& b) {
        return a.spec.links != b.spec.links ? a.spec.links < b.spec.links : a.spec.passes < b.spec.passes;
    };
    // In place and stable (a frame's few ropes; std::stable_sort would allocate).
    for (size_t i = 1; i < runs_.size(); ++i)
        for (size_t j = i; j > 0 && shorter(runs_[j], runs_[j - 1]); --j) std::swap(runs_[j], runs_[j - 1]);
    singles_.clear();
    groups_.clear();
    size_t slots = 0;
    for (size_t first = 0; first < runs_.size();) {
        size_t last = first + 1;
        while (last < runs_.size() && !shorter(runs_[first], runs_[last])) ++last;
        if (last - first == 1) {
            singles_.push_back(runs_[first]);
        } else {
            for (size_t at = first; at < last; at += static_cast<size_t>(width)) {
                const int count = static_cast<int>(std::min(last - at, static_cast<size_t>(width)));
                groups_.push_back({&runs_[at], count, nullptr});
                slots += static_cast<size_t>(runs_[at].spec.links) + 1;
            }
        }
        first = last;
    }
    if (groupPoints_.size() < slots) groupPoints_.resize(slots);
    RopeGroupPoint* points = groupPoints_.data();
    for (RopeGroupRun& group : groups_) {
        group.points = points;
        points += group.ropes[0].spec.links + 1;
    }
    RunAll(singles_.data(), static_cast<int>(singles_.size()), lanes);
    for (const RopeGroupRun& group : groups_) RunGroup(group, lanes);
}

}  // namespace lumivar
