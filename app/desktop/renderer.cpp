#include "app/desktop/renderer.h"

#include "app/desktop/focus_highlight.h"

#include "platform/core/game.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"

namespace lumivar {

GreyboxRenderer::GreyboxRenderer(SDL_Renderer* renderer, SDL_Surface& surface, DebugLog& log,
                                 std::span<const std::string> fontCandidates)
    : renderer_(renderer),
      shapes_(renderer, &surface),
      text_(renderer, shapes_, log, fontCandidates),
      world_(shapes_, glow_, surface),
      ui_(shapes_, text_, controls_) {}

void GreyboxRenderer::Draw(const Game& game) {
    if (const InputSystem* input = game.FindModule<InputSystem>()) controls_.Follow(*input);
    const Camera* camera = MainCamera(game);
    if (camera == nullptr) shapes_.Clear(kGreyboxBackground);
    else {
        world_.Draw(game, *camera);
        if (debugDraw_) world_.DrawDebugOverlay(game, *camera);
    }
    if (const UiSystem* ui = game.FindModule<UiSystem>()) ui_.Draw(*ui);
    DrawFocusHighlight(shapes_, game);
    text_.EndFrame();
}

void FitViewToTarget(Game& game, int width, int height) {
    if (width < 1 || height < 1) return;
    // Every camera, not just the main one: a set piece may switch cameras
    // within a frame, and the new one must project as the old one did.
    for (const auto& object : game.Objects()) {
        if (object->IsDestroyed()) continue;
        if (Camera* camera = object->GetComponent<Camera>();
            camera != nullptr && (camera->ViewportWidth() != width || camera->ViewportHeight() != height))
            camera->SetViewportSize(width, height);
    }
    if (UiSystem* ui = game.FindModule<UiSystem>()) ui->SetScreenSize(Vec2(width, height));
}

}  // namespace lumivar
