/*
 * Computes how much a canvas is scaled for a given screen, and keeps the UI system's set of
 * canvases in step with which ones are live. It also answers whether an object sits under a canvas
 * that is not live.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game.h"
#include "platform/ui/ui_system.h"

namespace lumivar {

void Canvas::Describe(TypeInfo<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactor(Vec2 screenSize) const {
    // Guards the divisions and logarithms below, which need positive sides.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f)
        return 1.0f;
    // Blending in log space keeps a 2x-wider, half-as-high screen at scale 1 for a match of 0.5.
    const float byWidth = std::log2(screenSize.x / referenceResolution.x);
    const float byHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a reference of 800x600, a 3200x600 screen and a match of 0.5, byWidth is 2 and byHeight
    // 0, so the blend is 1 and the scale 2.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void Canvas::OnLiveChanged(bool live) {
    UiSystem* ui = GetGame().FindModule<UiSystem>();
    if (ui == nullptr) return;
    if (live)
        ui->AddCanvas(*this);
    else
        ui->RemoveCanvas(*this);
}

bool UnderHiddenCanvas(const SceneObject& object) {
    // Starts at the object itself and goes up to the root, so one hidden canvas anywhere above is
    // enough, even with a live one in between.
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const Canvas* canvas = t->Object().GetComponent<Canvas>();
        if (canvas != nullptr && !canvas->IsLive()) return true;
    }
    return false;
}

void Canvas::AfterLoad(const std::string& file, std::vector<std::string>& errors) {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        errors.push_back(file + ": object '" + Object().Path() +
                         "': field 'referenceResolution': both sides must be more than 0");
}

}  // namespace lumivar
