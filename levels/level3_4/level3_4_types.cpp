/*
 * Enters this folder's six behaviours in the type registry, each under a string equal to its class
 * name. Data refers to the strings, so a class may be renamed freely, but changing its string
 * breaks whatever still uses the old one.
 */
#include "levels/level3_4/level3_4_types.h"

#include "levels/level3_4/end_trigger.h"
#include "levels/level3_4/game_end_trigger.h"
#include "levels/level3_4/level3_trailer_trigger.h"
#include "levels/level3_4/puzzle3_demon_convoy_behaviour.h"
#include "levels/level3_4/puzzle3_sword_behaviour.h"
#include "levels/level3_4/puzzle5_behaviour_level3.h"
#include "platform/core/reflection.h"

namespace lumivar {

void RegisterLevel3And4Types(TypeRegistry& types) {
    types.Register<Puzzle3SwordBehaviour>("Puzzle3SwordBehaviour");
    types.Register<Puzzle3DemonConvoyBehaviour>("Puzzle3DemonConvoyBehaviour");
    types.Register<Puzzle5BehaviourLevel3>("Puzzle5BehaviourLevel3");
    types.Register<Level3TrailerTrigger>("Level3TrailerTrigger");
    types.Register<GameEndTrigger>("GameEndTrigger");
    types.Register<EndTrigger>("EndTrigger");
}

}  // namespace lumivar
