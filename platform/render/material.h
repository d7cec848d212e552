#pragma once

#include "platform/core/component.h"
#include "platform/core/types.h"

namespace lumivar {

// A colour shared by reference: every sprite, particle system or line that
// points at one material shows its colour, so fading the material (the
// Lumivar Light's particles) fades them all at once.
class Material : public Component {
public:
    Material() = default;
    Material(const Material& other) = default;

    static void Describe(TypeInfo<Material>& t);

    Color color{1.0f, 1.0f, 1.0f, 1.0f};  // kept exactly as written, even (255, 255, 255, 1)
};

}  // namespace lumivar
