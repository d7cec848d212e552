#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/types.h"

namespace lumivar {

// A plain filled rectangle of interface, drawn in its object's UiRect: a
// backdrop or a fade. It is a picture only: the pointer passes through it.
class Panel : public Behaviour {
public:
    Color color{0.0f, 0.0f, 0.0f, 1.0f};

    static void Describe(TypeInfo<Panel>& t);
};

}  // namespace lumivar
