/*
 * Describes a label's fields and its SetText operation to the reflection system.
 */
#include "platform/ui/text_label.h"

namespace lumivar {

void TextLabel::Describe(TypeInfo<TextLabel>& t) {
    t.Field("text", &TextLabel::text);
    t.Field("fontSize", &TextLabel::fontSize);
    t.Field("color", &TextLabel::color);
    // The names follow the order of the TextAlignment values, so keep both lists in step.
    t.Enum("alignment", &TextLabel::alignment,
           {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
            "LowerCenter", "LowerRight"});
    t.Operation("SetText", &TextLabel::SetText);
}

}  // namespace lumivar
