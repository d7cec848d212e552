/*
 * Resolves a UI rectangle against its parent by anchors, pivot and size.
 */
#include "platform/ui/ui_rect.h"

namespace lumivar {

void UiRect::Describe(TypeInfo<UiRect>& t) {
    t.Field("anchorMin", &UiRect::anchorMin);
    t.Field("anchorMax", &UiRect::anchorMax);
    t.Field("pivot", &UiRect::pivot);
    t.Field("position", &UiRect::position);
    t.Field("size", &UiRect::size);
}

ScreenRect UiRect::Place(const ScreenRect& parent) const {
    const Vec2 parentSize = parent.Size();
    const Vec2 lowAnchor = parent.min + parentSize * anchorMin;
    const Vec2 highAnchor = parent.min + parentSize * anchorMax;
    // Anchors at x 0 and 1 in a 1000-wide parent with size -40 give width 960, which a centred
    // pivot places from 20 to 980.
    const Vec2 ownSize = (highAnchor - lowAnchor) + size;
    const Vec2 pivotPoint = lowAnchor + (highAnchor - lowAnchor) * pivot + position;
    const Vec2 min = pivotPoint - ownSize * pivot;
    return {min, min + ownSize};
}

}  // namespace lumivar
