#pragma once

#include <vector>

#include <SDL.h>

#include "platform/core/types.h"
#include "platform/ui/screen_rect.h"

namespace lumivar {

class Canvas;
class Dropdown;
class SceneObject;
class ShapePainter;
class TextPainter;
class UiSystem;

// Draws the interface canvases over the world, bottom canvas first, each
// object under its parent and later siblings over earlier ones (the order
// the UI system hands the pointer in reverse). Rectangles come from the UI
// system's layout, so what is drawn is what the pointer hits. An open
// dropdown's list is drawn last, over everything.
class UiPainter {
public:
    UiPainter(ShapePainter& shapes, TextPainter& text) : shapes_(shapes), text_(text) {}

    void Draw(const UiSystem& ui);

private:
    void DrawNode(const UiSystem& ui, const SceneObject& node, float scale, bool layerRoot);
    void DrawWidgets(const SceneObject& node, const SDL_FRect& box, float scale);
    void DrawOpenList(const UiSystem& ui, const Dropdown& dropdown);
    SDL_FRect ToSurface(const ScreenRect& rect) const;

    ShapePainter& shapes_;
    TextPainter& text_;
    float screenHeight_ = 0.0f;
    std::vector<Canvas*> canvases_;
};

}  // namespace lumivar
