#include "levels/level1/level1_types.h"

#include "levels/level1/puzzle5_player.h"
#include "levels/level1/puzzle5_trigger.h"
#include "levels/level1/puzzle5_unlock_exit_gate.h"
#include "levels/level1/puzzle6_behaviour.h"
#include "levels/level1/puzzle6_girl_behaviour.h"
#include "levels/level1/stop_and_look_behaviour.h"
#include "levels/level1/village_approach_trigger.h"
#include "levels/level1/village_checkpoint_trigger.h"
#include "levels/level1/village_complete_trigger.h"
#include "levels/level1/village_entrance_trigger.h"
#include "levels/level1/village_peasants_trigger.h"
#include "platform/core/reflection.h"

namespace lumivar {

void RegisterLevel1Types(TypeRegistry& types) {
    types.Register<VillageApproachTrigger>("VillageApproachTrigger");
    types.Register<VillageEntranceTrigger>("VillageEntranceTrigger");
    types.Register<VillagePeasantsTrigger>("VillagePeasantsTrigger");
    types.Register<HayseedSoundManager>("HayseedSoundManager");
    types.Register<VillageCheckpointTrigger>("VillageCheckpointTrigger");
    types.Register<Puzzle5Trigger>("Puzzle5Trigger");
    types.Register<Puzzle5UnlockExitGate>("Puzzle5UnlockExitGate");
    types.Register<Puzzle5Player>("Puzzle5Player");
    types.Register<VillageCompleteTrigger>("VillageCompleteTrigger");
    types.Register<Puzzle6Behaviour>("Puzzle6Behaviour");
    types.Register<Puzzle6GirlBehaviour>("Puzzle6GirlBehaviour");
    types.Register<StopAndLookBehaviour>("StopAndLookBehaviour");
}

}  // namespace lumivar
