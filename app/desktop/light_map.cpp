#include "app/desktop/light_map.h"

#include <algorithm>
#include <cmath>

namespace lumivar {

namespace {

// 1 at the centre, 0 at the rim, flat at both: (1 - t^2)^2 of the distance share t.
float RoundFalloff(float distanceSquaredShare) {
    const float f = 1.0f - distanceSquaredShare;
    return f > 0.0f ? f * f : 0.0f;
}

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

uint16_t ToFixed(float light) { return static_cast<uint16_t>(std::lround(std::clamp(light, 0.0f, 1.0f) * 256.0f)); }

}  // namespace

void LightMap::Begin(int width, int height, const Color& ambient) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    cols_ = width_ / kCell + 2;
    rows_ = height_ / kCell + 2;
    nodes_.resize(static_cast<size_t>(cols_) * rows_ * 3);
    for (size_t i = 0; i < nodes_.size(); i += 3) {
        nodes_[i] = ambient.r;
        nodes_[i + 1] = ambient.g;
        nodes_[i + 2] = ambient.b;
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
        out[k] = std::clamp(top * (1 - ty) + bottom * ty, 0.0f, 1.0f);
    }
    return out;
}

void LightMap::Apply(SDL_Surface& surface) {
    if (surface.format->format != SDL_PIXELFORMAT_RGBA32 || cols_ == 0) return;
    const int width = std::min(surface.w, width_), height = std::min(surface.h, height_);
    rowLight_.resize(static_cast<size_t>(cols_) * 3);
    factors_.resize(static_cast<size_t>(width) * 4);
    auto* pixels = static_cast<uint8_t*>(surface.pixels);
    bool rowFull = false;
    for (int y = 0; y < height; ++y) {
        // The multipliers change slowly down the rows: every second row is
        // worked out, and a row wholly at full light is left as it is.
        if ((y & 1) == 0) {
            const int row = y / kCell;
            const float t = static_cast<float>(y - row * kCell) / kCell;
            rowFull = true;
            for (int col = 0; col < cols_; ++col)
                for (int k = 0; k < 3; ++k) {
                    const float light = Node(col, row)[k] * (1 - t) + Node(col, row + 1)[k] * t;
                    const uint16_t fixed = ToFixed(light);
                    rowLight_[static_cast<size_t>(col) * 3 + k] = fixed;
                    rowFull = rowFull && fixed == 256;
                }
            if (!rowFull) {
                for (int col = 0; col * kCell < width; ++col) {
                    const uint16_t* a = &rowLight_[static_cast<size_t>(col) * 3];
                    const uint16_t* b = a + 3;
                    const int end = std::min(width, (col + 1) * kCell);
                    for (int x = col * kCell, i = 0; x < end; ++x, ++i) {
                        uint16_t* f = &factors_[static_cast<size_t>(x) * 4];
                        for (int k = 0; k < 3; ++k) f[k] = static_cast<uint16_t>((a[k] * (kCell - i) + b[k] * i) / kCell);
                        f[3] = 256;
                    }
                }
            }
        }
        if (rowFull) continue;
        uint8_t* p = pixels + static_cast<size_t>(y) * surface.pitch;
        const uint16_t* f = factors_.data();
        const int count = width * 4;
        for (int i = 0; i < count; ++i) p[i] = static_cast<uint8_t>((p[i] * f[i]) >> 8);
    }
}

}  // namespace lumivar
