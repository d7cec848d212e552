#pragma once

#include "app/desktop/texture_cache.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/types.h"

namespace lumivar {

class DebugLog;
class ShapePainter;

enum class TextAlign { Left, Centre, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// The first font file of `candidates` that exists, or "" if none does.
std::string FindFontFile(std::span<const std::string> candidates);
// One font that covers Latin, Cyrillic and Chinese first, then any common TTF.
std::span<const std::string> DefaultFontCandidates();

// Draws UTF-8 text through SDL_ttf. Rendered strings are kept as textures,
// keyed by text, size, colour and wrap width, drawn opaque and faded as
// they are drawn: a label that fades keeps its one texture, an unchanged one
// costs a hash lookup per frame; textures unused for a while are released. Without
// any font, text is drawn as one box per character (logged once).
class TextPainter {
public:
    TextPainter(SDL_Renderer* renderer, ShapePainter& shapes, DebugLog& log,
                std::span<const std::string> fontCandidates = DefaultFontCandidates());
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;
    ~TextPainter();

    bool HasFont() const { return !fontPath_.empty(); }
    const std::string& FontPath() const { return fontPath_; }

    // Text wrapped to the box's width and shrunk to fit its height.
    void Draw(std::string_view text, const SDL_FRect& box, int pixelSize, const Color& colour, TextAlign align,
              TextVerticalAlign vertical = TextVerticalAlign::Middle);

    // Call once a frame: releases textures not drawn for a while.
    void EndFrame();
    size_t CachedTextures() const { return cache_.Size(); }

private:
    struct Entry {
        std::string text;
        int pixelSize = 0;
        uint32_t rgb = 0;
        int wrapWidth = 0;
        TextAlign align = TextAlign::Left;
        SDL_Texture* texture = nullptr;  // null when the text could not be rendered
        bool rendered = false;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };

    TTF_Font* FontOfSize(int pixelSize);
    Entry* Lookup(std::string_view text, int pixelSize, uint32_t rgb, int wrapWidth, TextAlign align);
    void Render(Entry& entry, std::string_view text, int pixelSize, SDL_Color colour, int wrapWidth, TextAlign align);
    void DrawBoxes(std::string_view text, const SDL_FRect& box, int pixelSize, const Color& colour,
                   TextAlign align, TextVerticalAlign vertical);

    SDL_Renderer* renderer_;
    ShapePainter& shapes_;
    DebugLog& log_;
    std::string fontPath_;
    bool ttfStarted_ = false;
    bool reportedFailure_ = false;
    std::map<int, TTF_Font*> fonts_;  // by pixel size
    TextureCache<Entry> cache_{300, 60};  // unused for 300 frames, swept every 60
};

}  // namespace lumivar
