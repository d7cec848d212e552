#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/types.h"
#include "platform/ui/screen_rect.h"

namespace lumivar {

// Where a UI object sits inside its parent's rectangle (the canvas for the
// top level), in the canvas's reference pixels. The anchors are fractions of
// the parent (0,0 bottom-left, 1,1 top-right); with both anchors at one
// point the rectangle has `size` and puts its pivot at that point plus
// `position`; with the anchors apart it stretches between them and `size`
// is added to the stretch (negative to inset). An object under a canvas
// without a UiRect fills its parent.
class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  // the parent-relative corner points the rectangle hangs from
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};      // the point of the rectangle placed at the anchor, as a fraction of it
    Vec2 position{0.0f, 0.0f};   // pivot offset from the anchor point, reference pixels
    Vec2 size{100.0f, 100.0f};   // reference pixels (added to the anchor span when stretched)

    static void Describe(TypeInfo<UiRect>& t);

    // This rectangle inside `parent` (both in reference pixels).
    ScreenRect Place(const ScreenRect& parent) const;
};

}  // namespace lumivar
