#pragma once

#include <vector>

#include <SDL.h>

#include "platform/core/types.h"
#include "platform/ui/screen_rect.h"

namespace lumivar {

class Canvas;
class OnScreenControls;
class Dropdown;
class SceneObject;
class ShapePainter;
class TextPainter;
class UiSystem;

// Draws the interface canvases over the world, bottom canvas first, each
// object under its parent and later siblings over earlier ones (the order
// the UI system hands the pointer in reverse). Rectangles come from the UI
// system's layout, so what is drawn is what the pointer hits. An open
// dropdown's list is drawn last, over everything. While the game is paused
// everything under the pause menu is dimmed; the on-screen walking controls
// are left out while OnScreenControls says so. A locked (not interactable)
// button shows a padlock and its text dimmed.
class UiPainter {
public:
    UiPainter(ShapePainter& shapes, TextPainter& text, const OnScreenControls& controls)
        : shapes_(shapes), text_(text), controls_(controls) {}

    void Draw(const UiSystem& ui);

private:
    void DrawNode(const UiSystem& ui, const SceneObject& node, float scale, bool layerRoot);
    void DrawWidgets(const SceneObject& node, const SDL_FRect& box, float scale);
    void DrawOpenList(const UiSystem& ui, const Dropdown& dropdown);
    void DrawPadlock(const SDL_FRect& box, float alpha);
    SDL_FRect ToSurface(const ScreenRect& rect) const;

    ShapePainter& shapes_;
    TextPainter& text_;
    const OnScreenControls& controls_;
    float screenHeight_ = 0.0f;
    float dim_ = 1.0f;  // the share of their colour labels keep: less under a locked button
    std::vector<Canvas*> canvases_;
};

}  // namespace lumivar
