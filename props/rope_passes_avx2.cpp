// Built for AVX2 alone, and never batched with other files: the target
// below holds for everything that follows it in this file.
#if defined(__x86_64__)
#pragma GCC target("avx2")

#include "props/rope_passes_avx2.h"

#include <immintrin.h>

#include "props/rope_pass_lanes.h"

namespace lumivar {

namespace {

// Eight lanes. No fused multiply-add: every product is rounded on its own,
// as in the plain passes.
struct Avx2Lanes {
    using V = __m256;
    static constexpr int kLanes = 8;
    static V Load(const float* p) { return _mm256_load_ps(p); }
    static void Store(float* p, V v) { _mm256_store_ps(p, v); }
    static V Set(float f) { return _mm256_set1_ps(f); }
    static V Add(V a, V b) { return _mm256_add_ps(a, b); }
    static V Sub(V a, V b) { return _mm256_sub_ps(a, b); }
    static V Mul(V a, V b) { return _mm256_mul_ps(a, b); }
    static V Div(V a, V b) { return _mm256_div_ps(a, b); }
    static V Sqrt(V a) { return _mm256_sqrt_ps(a); }
    static V Greater(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }
    static V And(V a, V b) { return _mm256_and_ps(a, b); }
    static V Select(V mask, V a, V b) { return _mm256_blendv_ps(b, a, mask); }
    static V LaneMask(int lane) {
        const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        return _mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_set1_epi32(lane), lanes));
    }
    static float Get(V v, int lane) {
        alignas(32) float lanes[kLanes];
        _mm256_store_ps(lanes, v);
        return lanes[lane];
    }
    // [carry[7], v[0], ..., v[6]]: each lane takes the value of the lane before.
    static V ShiftIn(V carry, V v) {
        const V turned = _mm256_permutevar8x32_ps(v, _mm256_setr_epi32(7, 0, 1, 2, 3, 4, 5, 6));
        const V last = _mm256_permutevar8x32_ps(carry, _mm256_set1_epi32(7));
        return _mm256_blend_ps(turned, last, 0x01);
    }
};

}  // namespace

void RunRopePassesAvx2(const RopePassRun* runs, int count) { RunPassesInLanes<Avx2Lanes>(runs, count); }

void RunRopeGroupAvx2(const RopeGroupRun& group) { RunRopeGroup<Avx2Lanes>(group); }

}  // namespace lumivar

#endif
