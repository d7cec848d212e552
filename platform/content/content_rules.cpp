/*
 * Records which kind of value a widget's binding field passes, and finds it again for a type by
 * searching up through its bases.
 */
#include "platform/content/content_rules.h"

namespace lumivar {

void ContentRules::DeclareWidgetValue(std::string typeName, std::string field, ArgKind kind) {
    for (Declaration& declaration : declarations_) {
        if (declaration.typeName == typeName && declaration.field == field) {
            // Declaring the same pair again replaces its kind, so each pair has one entry.
            declaration.kind = kind;
            return;
        }
    }
    declarations_.push_back({std::move(typeName), std::move(field), kind});
}

std::optional<ArgKind> ContentRules::WidgetValue(const TypeInfoBase& type, std::string_view field) const {
    // Starts at the type itself, so its own declaration wins over a base's.
    for (const TypeInfoBase* t = &type; t != nullptr; t = t->Base())
        for (const Declaration& declaration : declarations_)
            if (declaration.typeName == t->Name() && declaration.field == field) return declaration.kind;
    return std::nullopt;
}

}  // namespace lumivar
