#include "app/desktop/renderer.h"

#include "app/desktop/focus_highlight.h"

#include "platform/core/game.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"

namespace lumivar {

GreyboxRenderer::GreyboxRenderer(SDL_Renderer* renderer, DebugLog& log, std::span<const std::string> fontCandidates,
                                 SDL_Surface* surface)
    : renderer_(renderer),
      shapes_(renderer, surface),
      text_(renderer, shapes_, log, fontCandidates),
      glow_(renderer, shapes_),
      vignette_(renderer),
      world_(shapes_, glow_, vignette_),
      ui_(shapes_, text_) {}

void GreyboxRenderer::Draw(const Game& game) {
    shapes_.Clear(kGreyboxBackground);

    if (const Camera* camera = MainCamera(game)) world_.Draw(game, *camera);
    if (const UiSystem* ui = game.FindModule<UiSystem>()) ui_.Draw(*ui);
    DrawFocusHighlight(shapes_, game);
    text_.EndFrame();
    glow_.EndFrame();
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
