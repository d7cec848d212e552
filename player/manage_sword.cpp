/*
 * Removes the demon's rigid body on request; demonRB must still be set when DeattachSword runs.
 */
#include "player/manage_sword.h"

namespace lumivar {

void ManageSword::Describe(TypeInfo<ManageSword>& t) {
    t.Field("demonRB", &ManageSword::demonRB);
    t.Operation("DeattachSword", &ManageSword::DeattachSword);
}

void ManageSword::DeattachSword() { GetGame().Destroy(*demonRB); }

}  // namespace lumivar
