#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace lumivar {

// The game's icon, drawn by code, so it needs no art file and is sharp at
// any size: the Lumivar Light glowing in a night sky over a dark hill, on
// which the small character stands and looks up at it, all on a rounded
// square. The desktop entry's pictures under data/icons/ are this drawing at
// their sizes (`lumivar icon FILE.png --size PX` draws one again); the
// window shows it too.
struct IconPicture {
    int size = 0;               // pixels a side
    std::vector<uint8_t> rgba;  // size * size pixels, rows from the top, alpha not premultiplied
};

inline constexpr int kIconMinSize = 16;
inline constexpr int kIconMaxSize = 1024;

// `size` from kIconMinSize to kIconMaxSize; others are clamped to that range.
IconPicture DrawIcon(int size);

// An RGBA surface over the picture's pixels, without a copy: it must not
// outlive `icon`. nullptr (SDL_GetError says why) when SDL has no memory.
SDL_Surface* IconSurface(IconPicture& icon);

}  // namespace lumivar
