#include "app/desktop/focus_highlight.h"

#include <optional>

#include "app/desktop/shapes.h"
#include "app/desktop/surface_rows.h"
#include "platform/core/game.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/ui_system.h"

namespace lumivar {
namespace {

const Color kInner{1.0f, 0.84f, 0.42f, 1.0f};
const Color kOuter{1.0f, 0.84f, 0.42f, 0.35f};

SDL_FRect Grown(SDL_FRect rect, float by) { return {rect.x - by, rect.y - by, rect.w + 2 * by, rect.h + 2 * by}; }

}  // namespace

void DrawFocusHighlight(ShapePainter& shapes, const Game& game) {
    const FocusNavigator* focus = game.FindModule<FocusNavigator>();
    const UiSystem* ui = game.FindModule<UiSystem>();
    if (focus == nullptr || ui == nullptr || !focus->FocusShown()) return;

    std::optional<ScreenRect> rect;
    if (const Dropdown* list = ui->OpenDropdownList())
        rect = ui->DropdownRowRect(*list, list->Value());
    else
        rect = ui->ScreenRectOf(focus->Focused()->Object());
    if (!rect) return;

    const SDL_FRect box = SurfaceFromScreen(*rect, ui->ScreenSize().y);
    shapes.OutlineRect(Grown(box, 5.0f), kInner, 4.0f);
    shapes.OutlineRect(Grown(box, 11.0f), kOuter, 3.0f);
}

}  // namespace lumivar
