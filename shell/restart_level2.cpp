/*
 * Reloads whichever scene is active, by its build index, through a registered operation.
 */
#include "shell/restart_level2.h"

namespace lumivar {

void RestartLevel2::Describe(TypeInfo<RestartLevel2>& t) { t.Operation("RestartLevel", &RestartLevel2::RestartLevel); }

void RestartLevel2::RestartLevel() { GetGame().LoadScene(GetGame().ActiveSceneIndex()); }

}  // namespace lumivar
