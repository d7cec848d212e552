#include "app/desktop/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumivar {

namespace {

Uint8 ToByte(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The first pixel column (or row) whose centre lies at or beyond `edge`.
int FirstCentreFrom(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

// A single NaN or infinite coordinate rejects the whole polygon, because such values cannot be
// turned into row and column numbers.
bool AllFinite(std::span<const Vec2> points) {
    return std::all_of(points.begin(), points.end(),
                       [](const Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// SDL's blend of `colour` over `width` pixels by its alpha, each channel
// rounded: (c a + p (255 - a) + 127) / 255.
void BlendSpan(Uint8* p, int width, const SDL_Color& colour) {
    const unsigned a = colour.a, keep = 255 - a;
    const unsigned r = colour.r * a + 127, g = colour.g * a + 127, b = colour.b * a + 127, aa = 255 * a + 127;
    int x = 0;
#if defined(__SSE2__)
    // Two pixels a register in 16 bits: every sum stays under 65153, where
    // (v + 1 + (v >> 8)) >> 8 is v / 255 exactly.
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_setr_epi16(static_cast<short>(r), static_cast<short>(g), static_cast<short>(b),
                                          static_cast<short>(aa), static_cast<short>(r), static_cast<short>(g),
                                          static_cast<short>(b), static_cast<short>(aa));
    const __m128i keeps = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i one = _mm_set1_epi16(1);
    auto blend = [&](__m128i pixels) {
        const __m128i v = _mm_add_epi16(_mm_mullo_epi16(pixels, keeps), source);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
    for (; x + 4 <= width; x += 4, p += 16) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i low = blend(_mm_unpacklo_epi8(four, zero)), high = blend(_mm_unpackhi_epi8(four, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < width; ++x, p += 4) {
        p[0] = static_cast<Uint8>((r + p[0] * keep) / 255);
        p[1] = static_cast<Uint8>((g + p[1] * keep) / 255);
        p[2] = static_cast<Uint8>((b + p[2] * keep) / 255);
        p[3] = static_cast<Uint8>((aa + p[3] * keep) / 255);
    }
}

}  // namespace

SDL_Color ToSdlColor(const Color& colour) {
    return SDL_Color{ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a)};
}

// A surface in another format is treated as none, since the direct writes assume four bytes per
// pixel in R, G, B, A order.
ShapePainter::ShapePainter(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer),
      surface_(surface != nullptr && surface->format->format == SDL_PIXELFORMAT_RGBA32 ? surface : nullptr) {}

void ShapePainter::Clear(const Color& colour) {
    const SDL_Color c = ToSdlColor(colour);
    if (surface_ != nullptr) {
        spans_.push_back(SDL_Rect{0, 0, surface_->w, surface_->h});
        SDL_Color opaque = c;
        // Full alpha selects the plain overwrite in WriteSpans, so nothing of the previous frame
        // shows through.
        opaque.a = 255;
        WriteSpans(opaque);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void ShapePainter::WriteSpans(const SDL_Color& colour) {
    // What the renderer has queued (text, lights) lands first, so the order holds.
    SDL_RenderFlush(renderer_);
    auto* pixels = static_cast<Uint8*>(surface_->pixels);
    const int pitch = surface_->pitch;
    if (colour.a == 255) {
        const Uint8 bytes[4] = {colour.r, colour.g, colour.b, 255};  // RGBA32 is R, G, B, A in memory
        Uint32 packed;
        std::memcpy(&packed, bytes, 4);
        for (const SDL_Rect& span : spans_) {
            Uint8* first = pixels + static_cast<size_t>(span.y) * pitch + static_cast<size_t>(span.x) * 4;
            std::fill_n(reinterpret_cast<Uint32*>(first), span.w, packed);
            // Taller fills (the clear) copy their first row, which memcpy does widest.
            for (int y = 1; y < span.h; ++y) std::memcpy(first + static_cast<size_t>(y) * pitch, first, span.w * 4u);
        }
    } else {
        for (const SDL_Rect& span : spans_)
            for (int y = span.y; y < span.y + span.h; ++y)
                BlendSpan(pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(span.x) * 4, span.w, colour);
    }
    spans_.clear();
}

// Draws the collected spans in one colour and leaves the list empty on either path. An opaque
// colour skips blending in the renderer as well.
void ShapePainter::FlushSpans(const SDL_Color& colour) {
    if (surface_ != nullptr) {
        WriteSpans(colour);
        return;
    }
    if (!spans_.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRects(renderer_, spans_.data(), static_cast<int>(spans_.size()));
    }
    spans_.clear();
}

void ShapePainter::AddPolygonSpans(std::span<const Vec2> points) {
    if (points.size() < 3 || !AllFinite(points)) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // The edges by the row they start on; a row crosses only those that span
    // its centre, so a long outline (a backdrop's ridge) costs its length
    // once, not once a row.
    edges_.clear();
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 &a = points[j], &b = points[i];
        if (a.y == b.y) continue;
        const Vec2& top = a.y < b.y ? a : b;
        const Vec2& bottom = a.y < b.y ? b : a;
        edges_.push_back(Edge{top.y, bottom.y, top.x, (bottom.x - top.x) / (bottom.y - top.y)});
    }
    if (edges_.empty()) return;
    std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
    const int firstRow = std::max(0, FirstCentreFrom(edges_.front().top));
    size_t next = 0;
    active_.clear();
    for (int row = firstRow; row < height; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        while (next < edges_.size() && edges_[next].top <= y) active_.push_back(next++);
        // An edge counts while its top is at or above the centre and its bottom below it.
        active_.erase(std::remove_if(active_.begin(), active_.end(), [&](size_t e) { return edges_[e].bottom <= y; }),
                      active_.end());
        if (active_.empty()) {
            if (next == edges_.size()) break;
            continue;
        }
        crossings_.clear();
        for (const size_t e : active_) crossings_.push_back(edges_[e].x + (y - edges_[e].top) * edges_[e].slope);
        std::sort(crossings_.begin(), crossings_.end());
        for (size_t k = 0; k + 1 < crossings_.size(); k += 2) {
            const int start = std::max(0, FirstCentreFrom(crossings_[k]));
            const int end = std::min(width, FirstCentreFrom(crossings_[k + 1]));
            if (end > start) spans_.push_back(SDL_Rect{start, row, end - start, 1});
        }
    }
}

void ShapePainter::AddDiscSpans(const Vec2& centre, float radius) {
    // Written as a negated test so that a NaN radius is turned away along with zero and negative
    // ones.
    if (!(radius > 0.0f) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const int firstRow = std::max(0, FirstCentreFrom(centre.y - radius));
    const int endRow = std::min(height, FirstCentreFrom(centre.y + radius));
    for (int row = firstRow; row < endRow; ++row) {
        const float dy = static_cast<float>(row) + 0.5f - centre.y;
        // Half the disc's width at this row. With centre (10, 10) and radius 3, row 8 has dy -1.5
        // and half 2.6, filling columns 7 to 12. The floor at 0 keeps rounding from handing sqrt a
        // negative number.
        const float half = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        const int start = std::max(0, FirstCentreFrom(centre.x - half));
        const int end = std::min(width, FirstCentreFrom(centre.x + half));
        if (end > start) spans_.push_back(SDL_Rect{start, row, end - start, 1});
    }
}

void ShapePainter::AddClippedRect(int left, int top, int right, int bottom) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width);
    bottom = std::min(bottom, height);
    if (right > left && bottom > top) spans_.push_back(SDL_Rect{left, top, right - left, bottom - top});
}

void ShapePainter::FillRect(const SDL_FRect& rect, const Color& colour) {
    const SDL_Color c = ToSdlColor(colour);
    if (c.a == 0 || !(rect.w > 0.0f) || !(rect.h > 0.0f) || !std::isfinite(rect.x) || !std::isfinite(rect.y) ||
        !std::isfinite(rect.w) || !std::isfinite(rect.h))
        return;
    AddClippedRect(FirstCentreFrom(rect.x), FirstCentreFrom(rect.y), FirstCentreFrom(rect.x + rect.w),
                   FirstCentreFrom(rect.y + rect.h));
    FlushSpans(c);
}

void ShapePainter::OutlineRect(const SDL_FRect& rect, const Color& colour, float thickness) {
    const SDL_Color c = ToSdlColor(colour);
    if (c.a == 0) return;
    const int t = std::max(1, static_cast<int>(std::lround(thickness)));
    const int left = FirstCentreFrom(rect.x), right = FirstCentreFrom(rect.x + rect.w);
    const int top = FirstCentreFrom(rect.y), bottom = FirstCentreFrom(rect.y + rect.h);
    const int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    auto add = [this](int x, int y, int spanWidth, int spanHeight) { AddClippedRect(x, y, x + spanWidth, y + spanHeight); };
    add(left, top, w, std::min(t, h));
    if (h > t) add(left, std::max(top + t, bottom - t), w, std::min(t, h - t));
    if (h > 2 * t) {
        add(left, top + t, std::min(t, w), h - 2 * t);
        if (w > t) add(std::max(left + t, right - t), top + t, std::min(t, w - t), h - 2 * t);
    }
    FlushSpans(c);
}

void ShapePainter::FillPolygon(std::span<const Vec2> points, const Color& colour) {
    const SDL_Color c = ToSdlColor(colour);
    if (c.a == 0) return;
    AddPolygonSpans(points);
    FlushSpans(c);
}

void ShapePainter::OutlinePolygon(std::span<const Vec2> points, const Color& colour, float thickness) {
    // One width applies to the whole outline, and Polyline raises anything under 1 to a full
    // pixel.
    const float widths[1] = {thickness};
    Polyline(points, widths, colour, true);
}

void ShapePainter::FillDisc(const Vec2& centre, float radius, const Color& colour) {
    const SDL_Color c = ToSdlColor(colour);
    if (c.a == 0) return;
    AddDiscSpans(centre, radius);
    FlushSpans(c);
}

void ShapePainter::SoftDisc(const Vec2& centre, float radius, const Color& colour) {
    if (!(radius > 0.0f)) return;
    // Stacked discs, each a share of the colour: the middle, covered by all,
    // comes out strongest.
    const int rings = std::clamp(static_cast<int>(radius / 6.0f), 2, 5);
    Color ring = colour;
    ring.a = std::clamp(colour.a, 0.0f, 1.0f) / static_cast<float>(rings);
    for (int i = 0; i < rings; ++i)
        FillDisc(centre, radius * static_cast<float>(rings - i) / static_cast<float>(rings), ring);
}

void ShapePainter::Polyline(std::span<const Vec2> points, std::span<const float> widths, const Color& colour,
                            bool closed) {
    const size_t n = points.size();
    const SDL_Color c = ToSdlColor(colour);
    if (n < 2 || c.a == 0) return;
    auto widthAt = [&](size_t i) {
        if (widths.empty()) return 1.0f;
        if (widths.size() == 1) return std::max(widths[0], 1.0f);
        // Widths run from the first to the last entry along the points.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1) * static_cast<float>(widths.size() - 1);
        // Capped at the last but one entry, so that k + 1 exists at the final point. With 5 points
        // and widths 2 and 6, point 1 has t 0.25 and width 3, and point 4 has t 1 and width 6.
        const size_t k = std::min(static_cast<size_t>(t), widths.size() - 2);
        return std::max(widths[k] + (widths[k + 1] - widths[k]) * (t - static_cast<float>(k)), 1.0f);
    };

    const size_t segments = closed ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        // The modulo matters for a closed line, whose last segment runs back to the first point.
        const size_t i = s, j = (s + 1) % n;
        const Vec2 along = points[j] - points[i];
        const float length = std::hypot(along.x, along.y);
        // Coinciding points have no direction, and dividing by their length would fill the normal
        // with NaN.
        if (!(length > 0.0f)) continue;
        const Vec2 normal(-along.y / length, along.x / length);
        const float wi = widthAt(i) * 0.5f, wj = widthAt(j) * 0.5f;
        // The segment becomes a four-cornered polygon, pushed out by half the width on each side
        // and tapering when its ends differ in width.
        quad_[0] = points[i] + normal * wi;
        quad_[1] = points[j] + normal * wj;
        quad_[2] = points[j] - normal * wj;
        quad_[3] = points[i] - normal * wi;
        AddPolygonSpans(quad_);
        // Round joints close the wedge between two wide segments.
        if (wj > 1.5f && (closed || j != n - 1)) AddDiscSpans(points[j], wj);
    }
    FlushSpans(c);
}

}  // namespace lumivar
