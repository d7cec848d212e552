#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/types.h"

namespace lumivar {

class SceneObject;

// A screen-space layer of interface. Its objects are laid out in pixels of
// `referenceResolution` and scaled to the screen; layers with a higher
// `sortingOrder` lie on top. A canvas inside another canvas is a layer of
// its own for ordering, but is laid out as part of the outer one.
class Canvas : public Behaviour {
public:
    Vec2 referenceResolution{1920.0f, 1080.0f};  // the pixels the layout is written in
    float matchWidthOrHeight = 0.0f;             // 0 scales by the width ratio, 1 by the height, between blends
    int sortingOrder = 0;                        // higher draws on top and gets the pointer first

    static void Describe(TypeInfo<Canvas>& t);

    // Screen pixels per reference pixel on a screen of `screenSize`.
    float ScaleFactor(Vec2 screenSize) const;

    void OnLiveChanged(bool live) override;
    void AfterLoad(const std::string& file, std::vector<std::string>& errors) override;
};

// True when a canvas on the object or above it is switched off, so nothing
// of it is on the screen.
bool UnderHiddenCanvas(const SceneObject& object);

}  // namespace lumivar
