// SDL2 and SDL2_ttf, opened when a window, a picture or a text first needs
// them: every function of theirs the game calls is defined here to call the
// library's own. A call to one not listed fails to link; add it here.
#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/system/on_demand_library.h"

static_assert(SDL_MAJOR_VERSION == 2 && SDL_TTF_MAJOR_VERSION == 2, "the library names below are SDL2's");

namespace {

lumivar::OnDemandLibrary& Sdl() {
    static lumivar::OnDemandLibrary library("libSDL2-2.0.so.0");
    return library;
}

lumivar::OnDemandLibrary& SdlTtf() {
    static lumivar::OnDemandLibrary library("libSDL2_ttf-2.0.so.0");
    return library;
}

}  // namespace

LUMIVAR_ON_DEMAND(Sdl, void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
LUMIVAR_ON_DEMAND(Sdl, SDL_Surface *, SDL_ConvertSurfaceFormat,
                  (SDL_Surface *src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags))
LUMIVAR_ON_DEMAND(Sdl, SDL_Surface *, SDL_CreateRGBSurfaceWithFormat,
                  (Uint32 flags, int width, int height, int depth, Uint32 format),
                  (flags, width, height, depth, format))
LUMIVAR_ON_DEMAND(Sdl, SDL_Surface *, SDL_CreateRGBSurfaceWithFormatFrom,
                  (void *pixels, int width, int height, int depth, int pitch, Uint32 format),
                  (pixels, width, height, depth, pitch, format))
LUMIVAR_ON_DEMAND(Sdl, SDL_Renderer *, SDL_CreateRenderer,
                  (SDL_Window *window, int index, Uint32 flags), (window, index, flags))
LUMIVAR_ON_DEMAND(Sdl, SDL_Renderer *, SDL_CreateSoftwareRenderer, (SDL_Surface *surface), (surface))
LUMIVAR_ON_DEMAND(Sdl, SDL_Texture *, SDL_CreateTexture,
                  (SDL_Renderer *renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h))
LUMIVAR_ON_DEMAND(Sdl, SDL_Texture *, SDL_CreateTextureFromSurface,
                  (SDL_Renderer *renderer, SDL_Surface *surface), (renderer, surface))
LUMIVAR_ON_DEMAND(Sdl, SDL_Window *, SDL_CreateWindow,
                  (const char *title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
LUMIVAR_ON_DEMAND(Sdl, void, SDL_Delay, (Uint32 ms), (ms))
LUMIVAR_ON_DEMAND(Sdl, void, SDL_DestroyRenderer, (SDL_Renderer *renderer), (renderer))
LUMIVAR_ON_DEMAND(Sdl, void, SDL_DestroyTexture, (SDL_Texture *texture), (texture))
LUMIVAR_ON_DEMAND(Sdl, void, SDL_DestroyWindow, (SDL_Window *window), (window))
LUMIVAR_ON_DEMAND(Sdl, void, SDL_DisableScreenSaver, (), ())
LUMIVAR_ON_DEMAND(Sdl, void, SDL_EnableScreenSaver, (), ())
LUMIVAR_ON_DEMAND(Sdl, void, SDL_FreeSurface, (SDL_Surface *surface), (surface))
LUMIVAR_ON_DEMAND(Sdl, void, SDL_GameControllerClose, (SDL_GameController *gamecontroller), (gamecontroller))
LUMIVAR_ON_DEMAND(Sdl, SDL_Joystick *, SDL_GameControllerGetJoystick,
                  (SDL_GameController *gamecontroller), (gamecontroller))
LUMIVAR_ON_DEMAND(Sdl, const char *, SDL_GameControllerGetStringForButton, (SDL_GameControllerButton button), (button))
LUMIVAR_ON_DEMAND(Sdl, SDL_GameController *, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
LUMIVAR_ON_DEMAND(Sdl, const char *, SDL_GetCurrentVideoDriver, (), ())
LUMIVAR_ON_DEMAND(Sdl, int, SDL_GetDisplayMode,
                  (int displayIndex, int modeIndex, SDL_DisplayMode *mode), (displayIndex, modeIndex, mode))
LUMIVAR_ON_DEMAND(Sdl, const char *, SDL_GetError, (), ())
LUMIVAR_ON_DEMAND(Sdl, int, SDL_GetNumDisplayModes, (int displayIndex), (displayIndex))
LUMIVAR_ON_DEMAND(Sdl, Uint64, SDL_GetPerformanceCounter, (), ())
LUMIVAR_ON_DEMAND(Sdl, Uint64, SDL_GetPerformanceFrequency, (), ())
LUMIVAR_ON_DEMAND(Sdl, int, SDL_GetRendererOutputSize, (SDL_Renderer *renderer, int *w, int *h), (renderer, w, h))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_GetWindowDisplayMode, (SDL_Window *window, SDL_DisplayMode *mode), (window, mode))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags))
LUMIVAR_ON_DEMAND(Sdl, SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick *joystick), (joystick))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_LockSurface, (SDL_Surface *surface), (surface))
LUMIVAR_ON_DEMAND(Sdl, SDL_AudioDeviceID, SDL_OpenAudioDevice,
                  (const char *device, int iscapture, const SDL_AudioSpec *desired, SDL_AudioSpec *obtained, int allowed_changes),
                  (device, iscapture, desired, obtained, allowed_changes))
LUMIVAR_ON_DEMAND(Sdl, void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_PollEvent, (SDL_Event *event), (event))
LUMIVAR_ON_DEMAND(Sdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
LUMIVAR_ON_DEMAND(Sdl, SDL_RWops *, SDL_RWFromFile, (const char *file, const char *mode), (file, mode))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_RWclose, (SDL_RWops *context), (context))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_RenderClear, (SDL_Renderer *renderer), (renderer))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_RenderCopy,
                  (SDL_Renderer *renderer, SDL_Texture *texture, const SDL_Rect *srcrect, const SDL_Rect *dstrect),
                  (renderer, texture, srcrect, dstrect))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_RenderCopyF,
                  (SDL_Renderer *renderer, SDL_Texture *texture, const SDL_Rect *srcrect, const SDL_FRect *dstrect),
                  (renderer, texture, srcrect, dstrect))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_RenderFillRects,
                  (SDL_Renderer *renderer, const SDL_Rect *rects, int count), (renderer, rects, count))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_RenderFlush, (SDL_Renderer *renderer), (renderer))
LUMIVAR_ON_DEMAND(Sdl, void, SDL_RenderPresent, (SDL_Renderer *renderer), (renderer))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_RenderSetVSync, (SDL_Renderer *renderer, int vsync), (renderer, vsync))
LUMIVAR_ON_DEMAND(Sdl, SDL_bool, SDL_SetHint, (const char *name, const char *value), (name, value))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_SetRenderDrawBlendMode,
                  (SDL_Renderer *renderer, SDL_BlendMode blendMode), (renderer, blendMode))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_SetRenderDrawColor,
                  (SDL_Renderer *renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_SetTextureAlphaMod, (SDL_Texture *texture, Uint8 alpha), (texture, alpha))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_SetTextureBlendMode,
                  (SDL_Texture *texture, SDL_BlendMode blendMode), (texture, blendMode))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_SetWindowFullscreen, (SDL_Window *window, Uint32 flags), (window, flags))
LUMIVAR_ON_DEMAND(Sdl, void, SDL_SetWindowIcon, (SDL_Window *window, SDL_Surface *icon), (window, icon))
LUMIVAR_ON_DEMAND(Sdl, void, SDL_SetWindowSize, (SDL_Window *window, int w, int h), (window, w, h))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_ShowCursor, (int toggle), (toggle))
LUMIVAR_ON_DEMAND(Sdl, void, SDL_UnlockSurface, (SDL_Surface *surface), (surface))
LUMIVAR_ON_DEMAND(Sdl, int, SDL_UpdateTexture,
                  (SDL_Texture *texture, const SDL_Rect *rect, const void *pixels, int pitch),
                  (texture, rect, pixels, pitch))
LUMIVAR_ON_DEMAND(Sdl, char *, SDL_getenv, (const char *name), (name))

LUMIVAR_ON_DEMAND(SdlTtf, void, TTF_CloseFont, (TTF_Font *font), (font))
LUMIVAR_ON_DEMAND(SdlTtf, int, TTF_GlyphIsProvided32, (TTF_Font *font, Uint32 ch), (font, ch))
LUMIVAR_ON_DEMAND(SdlTtf, int, TTF_Init, (), ())
LUMIVAR_ON_DEMAND(SdlTtf, TTF_Font *, TTF_OpenFont, (const char *file, int ptsize), (file, ptsize))
LUMIVAR_ON_DEMAND(SdlTtf, void, TTF_Quit, (), ())
LUMIVAR_ON_DEMAND(SdlTtf, SDL_Surface *, TTF_RenderUTF8_Blended_Wrapped,
                  (TTF_Font *font, const char *text, SDL_Color fg, Uint32 wrapLength), (font, text, fg, wrapLength))
LUMIVAR_ON_DEMAND(SdlTtf, void, TTF_SetFontWrappedAlign, (TTF_Font *font, int align), (font, align))
LUMIVAR_ON_DEMAND(SdlTtf, int, TTF_WasInit, (), ())
