#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/types.h"

namespace lumivar {

enum class TextAlignment : int {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A line or block of interface text, drawn inside its object's UiRect.
class TextLabel : public Behaviour {
public:
    std::string text;                                      // UTF-8, any script (Cyrillic, Chinese, ...)
    int fontSize = 14;                                     // reference pixels
    Color color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
    TextAlignment alignment = TextAlignment::UpperLeft;

    static void Describe(TypeInfo<TextLabel>& t);

    void SetText(std::string value) { text = std::move(value); }
    const std::string& Text() const { return text; }
};

}  // namespace lumivar
