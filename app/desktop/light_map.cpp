#include "app/desktop/light_map.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace lumivar {

namespace {

// 1 at the centre, 0 at the rim, flat at both: (1 - t^2)^2 of the distance share t.
float RoundFalloff(float distanceSquaredShare) {
    const float f = 1.0f - distanceSquaredShare;
    return f > 0.0f ? f * f : 0.0f;
}

// Light beyond a knee bends smoothly toward full instead of being cut off,
// so where lights overlap no ring shows at the edge of the full part.
constexpr float kKnee = 0.75f, kRoom = 1.0f - kKnee;

float Saturate(float light) {
    // knee + room * e / (e + room), written without a branch so a row of nodes vectorises.
    const float excess = std::max(light - kKnee, 0.0f);
    return std::max(light - excess * excess / (excess + kRoom), 0.0f);
}

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}


}  // namespace

float LightMap::Light(float value) const { return soft_ ? Saturate(value) : std::clamp(value, 0.0f, 1.0f); }

void LightMap::Begin(int width, int height, const Color& ambient, bool softSaturation) {
    soft_ = softSaturation;
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    cols_ = width_ / kCell + 2;
    rows_ = height_ / kCell + 2;
    nodes_.resize(static_cast<size_t>(cols_) * rows_ * 4);
    for (size_t i = 0; i < nodes_.size(); i += 4) {
        nodes_[i] = ambient.r;
        nodes_[i + 1] = ambient.g;
        nodes_[i + 2] = ambient.b;
        nodes_[i + 3] = 1.0f;
    }
}

void LightMap::AddRound(const Vec2& centre, float radius, const Color& colour) {
    if (!(radius > 0.0f) || !(colour.a > 0.0f) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
    const int firstCol = std::max(0, static_cast<int>(std::floor((centre.x - radius) / kCell)));
    const int endCol = std::min(cols_, static_cast<int>(std::ceil((centre.x + radius) / kCell)) + 1);
    const int firstRow = std::max(0, static_cast<int>(std::floor((centre.y - radius) / kCell)));
    const int endRow = std::min(rows_, static_cast<int>(std::ceil((centre.y + radius) / kCell)) + 1);
    const float inverse = 1.0f / (radius * radius);
    const Vec3 light = Vec3(colour) * colour.a;
    for (int row = firstRow; row < endRow; ++row) {
        const float dy = static_cast<float>(row * kCell) - centre.y;
        for (int col = firstCol; col < endCol; ++col) {
            const float dx = static_cast<float>(col * kCell) - centre.x;
            const float f = RoundFalloff((dx * dx + dy * dy) * inverse);
            if (f <= 0.0f) continue;
            float* node = Node(col, row);
            node[0] += light.r * f;
            node[1] += light.g * f;
            node[2] += light.b * f;
        }
    }
}

void LightMap::AddBox(const SDL_FRect& box, float soft, const Color& colour) {
    if (!(colour.a > 0.0f) || !(box.w > 0.0f) || !(box.h > 0.0f)) return;
    soft = std::max(soft, 1.0f);
    const int firstCol = std::max(0, static_cast<int>(std::floor((box.x - soft) / kCell)));
    const int endCol = std::min(cols_, static_cast<int>(std::ceil((box.x + box.w + soft) / kCell)) + 1);
    const int firstRow = std::max(0, static_cast<int>(std::floor((box.y - soft) / kCell)));
    const int endRow = std::min(rows_, static_cast<int>(std::ceil((box.y + box.h + soft) / kCell)) + 1);
    const Vec3 light = Vec3(colour) * colour.a;
    for (int row = firstRow; row < endRow; ++row) {
        const float y = static_cast<float>(row * kCell);
        const float outY = std::max({box.y - y, y - (box.y + box.h), 0.0f});
        for (int col = firstCol; col < endCol; ++col) {
            const float x = static_cast<float>(col * kCell);
            const float outX = std::max({box.x - x, x - (box.x + box.w), 0.0f});
            const float f = 1.0f - SmoothStep(std::sqrt(outX * outX + outY * outY) / soft);
            if (f <= 0.0f) continue;
            float* node = Node(col, row);
            node[0] += light.r * f;
            node[1] += light.g * f;
            node[2] += light.b * f;
        }
    }
}

void LightMap::AddVignette(float intensity) {
    intensity = std::clamp(intensity, 0.0f, 1.0f);
    if (intensity <= 0.0f) return;
    constexpr float kDepth = 0.3f;  // how far in the darkening reaches, as a share of the shorter side
    const float depth = std::max(1.0f, kDepth * static_cast<float>(std::min(width_, height_)));
    for (int row = 0; row < rows_; ++row) {
        const float y = std::min(static_cast<float>(row * kCell), static_cast<float>(height_));
        const float fy = std::max(0.0f, 1.0f - std::min(y, static_cast<float>(height_) - y) / depth);
        for (int col = 0; col < cols_; ++col) {
            const float x = std::min(static_cast<float>(col * kCell), static_cast<float>(width_));
            const float fx = std::max(0.0f, 1.0f - std::min(x, static_cast<float>(width_) - x) / depth);
            const float keep = 1.0f - intensity * std::min(1.0f, fx * fx + fy * fy);
            if (keep >= 1.0f) continue;
            float* node = Node(col, row);
            // Light beyond full first saturates, so the border darkens what is seen.
            for (int k = 0; k < 3; ++k) node[k] = std::min(node[k], 1.0f) * keep;
        }
    }
}

Color LightMap::At(const Vec2& point) const {
    if (cols_ == 0) return Color(1.0f);
    const float fx = std::clamp(point.x / kCell, 0.0f, static_cast<float>(cols_ - 1));
    const float fy = std::clamp(point.y / kCell, 0.0f, static_cast<float>(rows_ - 1));
    const int c0 = std::min(static_cast<int>(fx), cols_ - 2), r0 = std::min(static_cast<int>(fy), rows_ - 2);
    const float tx = fx - static_cast<float>(c0), ty = fy - static_cast<float>(r0);
    Color out(1.0f);
    for (int k = 0; k < 3; ++k) {
        const float top = Node(c0, r0)[k] * (1 - tx) + Node(c0 + 1, r0)[k] * tx;
        const float bottom = Node(c0, r0 + 1)[k] * (1 - tx) + Node(c0 + 1, r0 + 1)[k] * tx;
        out[k] = Light(top * (1 - ty) + bottom * ty);
    }
    return out;
}

void LightMap::Apply(SDL_Surface& surface) {
    if (surface.format->format != SDL_PIXELFORMAT_RGBA32 || cols_ == 0) return;
    const int width = std::min(surface.w, width_), height = std::min(surface.h, height_);
    // The nodes in fixed point (256 = full light), four a node like the
    // pixels they multiply (alpha's stays 256).
    const size_t values = nodes_.size();
    fixedNodes_.resize(values);
    FixNodes();
    const size_t rowValues = static_cast<size_t>(cols_) * 4;
    rowLight_.resize(rowValues);
    // Four multipliers a pixel, for whole cells of eight.
    factors_.resize(static_cast<size_t>(cols_) * kCell * 4);
    auto* pixels = static_cast<uint8_t*>(surface.pixels);
    bool rowFull = false;
    for (int y = 0; y < height; ++y) {
        // The multipliers change slowly down the rows: every fourth row is
        // worked out, and a row wholly at full light is left as it is.
        if ((y & 3) == 0) {
            const int row = y / kCell;
            const uint16_t* top = &fixedNodes_[static_cast<size_t>(row) * rowValues];
            const uint16_t* bottom = top + rowValues;
            // Four rows in, halfway toward the next row of nodes.
            if (y == row * kCell) std::copy(top, top + rowValues, rowLight_.begin());
            else
                for (size_t i = 0; i < rowValues; ++i) rowLight_[i] = static_cast<uint16_t>((top[i] + bottom[i]) >> 1);
            rowFull = std::all_of(rowLight_.begin(), rowLight_.end(), [](uint16_t light) { return light == 256; });
            if (!rowFull) FillFactors(width);
        }
        if (rowFull) continue;
        MultiplyRow(pixels + static_cast<size_t>(y) * surface.pitch, width);
    }
}

void LightMap::FixNodes() {
    const size_t values = nodes_.size();
    size_t i = 0;
#if defined(__x86_64__)
    // Four values a register, the same sums as Saturate's.
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), scale = _mm_set1_ps(256.0f),
                 half = _mm_set1_ps(0.5f), knee = _mm_set1_ps(kKnee), room = _mm_set1_ps(kRoom);
    for (; i + 8 <= values; i += 8) {
        __m128 fixed[2];
        for (int k = 0; k < 2; ++k) {
            const __m128 light = _mm_loadu_ps(&nodes_[i + 4 * k]);
            __m128 bent;
            if (soft_) {
                const __m128 excess = _mm_max_ps(_mm_sub_ps(light, knee), zero);
                bent = _mm_max_ps(_mm_sub_ps(light, _mm_div_ps(_mm_mul_ps(excess, excess), _mm_add_ps(excess, room))), zero);
            } else {
                bent = _mm_min_ps(_mm_max_ps(light, zero), one);
            }
            fixed[k] = _mm_add_ps(_mm_mul_ps(bent, scale), half);
        }
        const __m128i packed = _mm_packs_epi32(_mm_cvttps_epi32(fixed[0]), _mm_cvttps_epi32(fixed[1]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&fixedNodes_[i]), packed);
    }
#endif
    for (; i < values; ++i) fixedNodes_[i] = static_cast<uint16_t>(Light(nodes_[i]) * 256.0f + 0.5f);
    for (i = 3; i < values; i += 4) fixedNodes_[i] = 256;  // alpha is never multiplied
}

void LightMap::FillFactors(int width) {
    // Along each cell the multiplier steps evenly from one node to the next.
    uint16_t* f = factors_.data();
    const int cells = (width + kCell - 1) / kCell;
#if defined(__SSE2__)
    // Two pixels a register: (8 a + i (b - a)) / 8 for the pair's i and i + 1.
    const __m128i pairs[4] = {_mm_setr_epi16(0, 0, 0, 0, 1, 1, 1, 1), _mm_setr_epi16(2, 2, 2, 2, 3, 3, 3, 3),
                              _mm_setr_epi16(4, 4, 4, 4, 5, 5, 5, 5), _mm_setr_epi16(6, 6, 6, 6, 7, 7, 7, 7)};
    for (int col = 0; col < cells; ++col, f += kCell * 4) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&rowLight_[static_cast<size_t>(col) * 4]));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&rowLight_[static_cast<size_t>(col + 1) * 4]));
        const __m128i base = _mm_slli_epi16(_mm_unpacklo_epi64(a, a), 3);
        const __m128i delta = _mm_sub_epi16(b, a);
        const __m128i step = _mm_unpacklo_epi64(delta, delta);
        for (int k = 0; k < 4; ++k) {
            const __m128i value = _mm_srli_epi16(_mm_add_epi16(base, _mm_mullo_epi16(step, pairs[k])), 3);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(f + k * 8), value);
        }
    }
#else
    for (int col = 0; col < cells; ++col) {
        const uint16_t* a = &rowLight_[static_cast<size_t>(col) * 4];
        const uint16_t* b = a + 4;
        for (int i = 0; i < kCell; ++i, f += 4)
            for (int k = 0; k < 4; ++k) f[k] = static_cast<uint16_t>((a[k] * kCell + (b[k] - a[k]) * i) / kCell);
    }
#endif
}

namespace {

// Each byte times its multiplier (256 = 1): (p * f) >> 8, which is the high
// half of (p << 8) * f, so one unsigned high multiply does sixteen bytes of
// the row (thirty-two with AVX2) and the result is the same in every path.
void MultiplyRowPlain(uint8_t* row, const uint16_t* f, int begin, int bytes) {
    for (int i = begin; i < bytes; ++i) row[i] = static_cast<uint8_t>((row[i] * f[i]) >> 8);
}

#if defined(__x86_64__)
void MultiplyRowSse2(uint8_t* row, const uint16_t* f, int bytes) {
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i low = _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, p), _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + i)));
        const __m128i high = _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, p), _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + i + 8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(low, high));
    }
    MultiplyRowPlain(row, f, i, bytes);
}

// The unpacks and the pack work within each half of the register, so the
// bytes come back in their order.
__attribute__((target("avx2"))) void MultiplyRowAvx2(uint8_t* row, const uint16_t* f, int bytes) {
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 32 <= bytes; i += 32) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(f + i));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(f + i + 16));
        // The low unpack takes bytes 0-7 and 16-23, the high one 8-15 and 24-31.
        const __m256i lowFactors = _mm256_permute2x128_si256(first, second, 0x20);
        const __m256i highFactors = _mm256_permute2x128_si256(first, second, 0x31);
        const __m256i low = _mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, p), lowFactors);
        const __m256i high = _mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, p), highFactors);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), _mm256_packus_epi16(low, high));
    }
    MultiplyRowPlain(row, f, i, bytes);
}
#endif

}  // namespace

void LightMap::MultiplyRow(uint8_t* row, int width) const {
    const int bytes = width * 4;
#if defined(__x86_64__)
    if (avx2_) MultiplyRowAvx2(row, factors_.data(), bytes);
    else MultiplyRowSse2(row, factors_.data(), bytes);
#else
    MultiplyRowPlain(row, factors_.data(), 0, bytes);
#endif
}

bool LightMap::CpuHasAvx2() {
#if defined(__x86_64__)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

}  // namespace lumivar
