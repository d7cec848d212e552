/*
 * Draws the icon in memory, wraps its pixels in a surface and saves that, returning 1 on failure.
 */
#include "app/icon_command.h"

#include <string>

#include <SDL.h>

#include "app/icon.h"
#include "app/screenshot.h"

namespace lumivar {

int RunIconCommand(const IconCommand& command, std::ostream& out, std::ostream& err) {
    IconPicture icon = DrawIcon(command.size);
    SDL_Surface* surface = IconSurface(icon);
    if (surface == nullptr) {
        err << "lumivar icon: " << SDL_GetError() << '\n';
        return 1;
    }
    std::string error;
    const bool written = WritePng(*surface, command.picture, error);
    // Frees only the wrapper; the pixels belong to `icon`.
    SDL_FreeSurface(surface);
    if (!written) {
        err << "lumivar " << error << '\n';
        return 1;
    }
    // Prints the clamped size: asking for 8 reports 16.
    out << command.picture << ": " << icon.size << " x " << icon.size << " px\n";
    return 0;
}

}  // namespace lumivar
