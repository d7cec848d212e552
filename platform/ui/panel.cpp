#include "platform/ui/panel.h"

namespace lumivar {

void Panel::Describe(TypeInfo<Panel>& t) { t.Field("color", &Panel::color); }

}  // namespace lumivar
