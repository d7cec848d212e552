#include "app/desktop/text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/desktop/shapes.h"
#include "platform/core/debug_log.h"

namespace lumivar {

namespace {

constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;

uint64_t HashText(std::string_view text, int pixelSize, uint32_t rgb, int wrapWidth, TextAlign align) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    auto mix = [&hash](uint64_t byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (const char c : text) mix(static_cast<unsigned char>(c));
    for (const uint64_t value : {static_cast<uint64_t>(pixelSize), static_cast<uint64_t>(rgb),
                                 static_cast<uint64_t>(wrapWidth), static_cast<uint64_t>(align)})
        for (int shift = 0; shift < 32; shift += 8) mix((value >> shift) & 0xff);
    return hash;
}

// Code points in a UTF-8 string; malformed bytes count one each.
int CountCharacters(std::string_view text) {
    int count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9 of
    // an accented e count as one character.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

float AlignedTop(const SDL_FRect& box, float height, TextVerticalAlign vertical) {
    switch (vertical) {
        case TextVerticalAlign::Top: return box.y;
        case TextVerticalAlign::Bottom: return box.y + box.h - height;
        case TextVerticalAlign::Middle: break;
    }
    return box.y + (box.h - height) * 0.5f;
}

}  // namespace

// Opening the file is the whole test: the contents are not checked, so a file that is no font
// fails later, in FontOfSize.
std::string FindFontFile(std::span<const std::string> candidates) {
    for (const std::string& path : candidates) {
        if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
            SDL_RWclose(file);
            return path;
        }
    }
    return "";
}

std::span<const std::string> DefaultFontCandidates() {
    static const std::array<std::string, 7> kCandidates = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
    };
    return kCandidates;
}

TextPainter::TextPainter(SDL_Renderer* renderer, ShapePainter& shapes, DebugLog& log,
                         std::span<const std::string> fontCandidates)
    : renderer_(renderer), shapes_(shapes), log_(log) {
    fontPath_ = FindFontFile(fontCandidates);
    if (fontPath_.empty()) {
        log_.Write("text: no font file found; text is drawn as boxes");
        return;
    }
    if (TTF_Init() != 0) {
        log_.Write(std::string("text: font library failed to start (") + TTF_GetError() + "); text is drawn as boxes");
        // An empty path is what HasFont reports as no font, so clearing it sends Draw to the boxes
        // and away from a library that did not start.
        fontPath_.clear();
        return;
    }
    ttfStarted_ = true;
}

// Fonts close before TTF_Quit shuts down the library they belong to. The cached textures go after
// this body, when cache_ is destroyed, so the renderer has to outlive the painter.
TextPainter::~TextPainter() {
    for (auto& [size, font] : fonts_)
        if (font != nullptr) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextPainter::FontOfSize(int pixelSize) {
    auto found = fonts_.find(pixelSize);
    if (found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (font == nullptr && !reportedFailure_) {
        reportedFailure_ = true;
        log_.Write("text: cannot open font " + fontPath_ + ": " + TTF_GetError());
    }
    fonts_.emplace(pixelSize, font);  // a failure is remembered too, so it is not retried every frame
    return font;
}

TextPainter::Entry* TextPainter::Lookup(std::string_view text, int pixelSize, uint32_t rgb, int wrapWidth,
                                        TextAlign align) {
    const uint64_t key = HashText(text, pixelSize, rgb, wrapWidth, align);
    Entry& entry = cache_.Use(key);
    const bool same = entry.rendered && entry.text == text && entry.pixelSize == pixelSize &&
                      entry.rgb == rgb && entry.wrapWidth == wrapWidth && entry.align == align;
    if (!same) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
        entry = Entry{};
        entry.text.assign(text);
        entry.pixelSize = pixelSize;
        entry.rgb = rgb;
        entry.wrapWidth = wrapWidth;
        entry.align = align;
    }
    return &entry;
}

void TextPainter::Render(Entry& entry, std::string_view text, int pixelSize, SDL_Color colour, int wrapWidth,
                         TextAlign align) {
    entry.rendered = true;  // a failure is not retried every frame
    TTF_Font* font = FontOfSize(pixelSize);
    if (font == nullptr) return;
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    const std::string owned(text);  // SDL_ttf wants a terminated string; only on a cache miss
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), colour, static_cast<Uint32>(wrapWidth));
    if (surface == nullptr) return;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture != nullptr) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
}

void TextPainter::Draw(std::string_view text, const SDL_FRect& box, int pixelSize, const Color& colour,
                       TextAlign align, TextVerticalAlign vertical) {
    if (text.empty() || box.w <= 0.0f || box.h <= 0.0f) return;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (!HasFont()) {
        DrawBoxes(text, box, pixelSize, colour, align, vertical);
        return;
    }
    const SDL_Color c = ToSdlColor(colour);
    if (c.a == 0) return;
    const int wrapWidth = std::max(1, static_cast<int>(box.w));
    const uint32_t rgb = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    Entry* entry = Lookup(text, pixelSize, rgb, wrapWidth, align);
    if (!entry->rendered) Render(*entry, text, pixelSize, SDL_Color{c.r, c.g, c.b, 255}, wrapWidth, align);
    if (entry->texture == nullptr) {
        DrawBoxes(text, box, pixelSize, colour, align, vertical);
        return;
    }

    // Shrink a text that does not fit, keeping its proportions.
    const float scale = std::min({1.0f, box.w / static_cast<float>(entry->width),
                                  box.h / static_cast<float>(entry->height)});
    const float w = static_cast<float>(entry->width) * scale, h = static_cast<float>(entry->height) * scale;
    const float x = align == TextAlign::Left    ? box.x
                    : align == TextAlign::Right ? box.x + box.w - w
                                                : box.x + (box.w - w) * 0.5f;
    const SDL_FRect target{x, AlignedTop(box, h, vertical), w, h};
    // Drawn opaque once and faded here: a label fading in keeps its one
    // texture instead of gaining one a frame, and an opaque one is a plain blit.
    SDL_SetTextureAlphaMod(entry->texture, c.a);
    SDL_RenderCopyF(renderer_, entry->texture, nullptr, &target);
}

void TextPainter::DrawBoxes(std::string_view text, const SDL_FRect& box, int pixelSize, const Color& colour,
                            TextAlign align, TextVerticalAlign vertical) {
    // The boxes form a single row without wrapping: ten characters of size 20 in a box 100 wide
    // would take 12 each but get 10, outlined 8 wide with 1 free on either side. A count of 0
    // divides by 1 and draws nothing.
    const int count = CountCharacters(text);
    const float advance = std::min(pixelSize * 0.6f, box.w / static_cast<float>(std::max(count, 1)));
    const float height = std::min(pixelSize * 0.8f, box.h);
    const float total = advance * static_cast<float>(count);
    float x = align == TextAlign::Left    ? box.x
              : align == TextAlign::Right ? box.x + box.w - total
                                          : box.x + (box.w - total) * 0.5f;
    const float y = AlignedTop(box, height, vertical);
    for (int i = 0; i < count; ++i, x += advance)
        shapes_.OutlineRect(SDL_FRect{x + advance * 0.1f, y, advance * 0.8f, height}, colour, 1.0f);
}

void TextPainter::EndFrame() { cache_.EndFrame(); }

}  // namespace lumivar
