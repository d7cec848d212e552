#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_module.h"
#include "platform/core/reflection.h"

namespace lumivar {

// What the scene loader must know about component types beyond their
// fields: the value a widget hands to the operations its bindings call (a
// slider's float, a toggle's bool, a dropdown's int). It sits on the game as
// a module, so every load into that game checks by the same rules; it takes
// no part in the frame.
//
// A binding field that nobody declared passes no value (a button's click), so
// a binding without "arg" must name an operation that takes no argument.
class ContentRules : public EngineModule {
public:
    // Bindings in `field` of type `typeName` (or of a type derived from it)
    // pass a value of `kind` to their operation when the file gives no "arg".
    void DeclareWidgetValue(std::string typeName, std::string field, ArgKind kind);

    // The declared kind for this field of `type` or of one of its bases.
    std::optional<ArgKind> WidgetValue(const TypeInfoBase& type, std::string_view field) const;

private:
    struct Declaration {
        std::string typeName;  // as registered
        std::string field;     // a Bindings field of that type
        ArgKind kind;          // what the widget passes
    };
    std::vector<Declaration> declarations_;
};

}  // namespace lumivar
