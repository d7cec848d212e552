/*
 * Deactivates the object it sits on, through an operation registered by name.
 */
#include "shell/disable_object.h"

namespace lumivar {

void DisableObject::Describe(TypeInfo<DisableObject>& t) {
    t.Operation("DisableStartPanel", &DisableObject::DisableStartPanel);
}

void DisableObject::DisableStartPanel() { Object().SetActive(false); }

}  // namespace lumivar
