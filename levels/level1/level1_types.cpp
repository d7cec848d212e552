/*
 * Ties the Level 1 behaviour classes to the strings by which data can ask for them. One function
 * fills the registry it is handed and keeps nothing itself. The string given here names the class
 * as a whole, while the class's own static Describe names its fields and operations, so a
 * behaviour needs both to be reachable by name.
 */
#include "levels/level1/level1_types.h"

#include "levels/level1/first_puzzle_behaviour.h"
#include "levels/level1/hayseed_sound_manager.h"
#include "levels/level1/puzzle1_burning_behaviour.h"
#include "levels/level1/puzzle1_player_sounds.h"
#include "levels/level1/puzzle2_complete_trigger.h"
#include "levels/level1/puzzle3_behaviour.h"
#include "levels/level1/puzzle3_cross_trigger.h"
#include "levels/level1/puzzle3_end_behaviour.h"
#include "levels/level1/puzzle5_player.h"
#include "levels/level1/puzzle5_trigger.h"
#include "levels/level1/puzzle5_unlock_exit_gate.h"
#include "levels/level1/puzzle6_behaviour.h"
#include "levels/level1/puzzle6_girl_behaviour.h"
#include "levels/level1/second_puzzle_behaviour.h"
#include "levels/level1/stop_and_look_behaviour.h"
#include "levels/level1/village_approach_trigger.h"
#include "levels/level1/village_checkpoint_trigger.h"
#include "levels/level1/village_complete_trigger.h"
#include "levels/level1/village_entrance_trigger.h"
#include "levels/level1/village_peasants_trigger.h"
#include "platform/core/reflection.h"

namespace lumivar {

// The header only forward-declares TypeRegistry, so the calls below rely on the definition that
// the includes above bring in, as they do for the behaviour classes. A new behaviour needs its
// header there and a line here. The string is separate from the template argument: renaming a
// class in C++ need not touch it, whereas changing the string breaks data that still uses the old
// one.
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
    types.Register<FirstPuzzleBehaviour>("FirstPuzzleBehaviour");
    types.Register<Puzzle1BurningBehaviour>("Puzzle1BurningBehaviour");
    types.Register<Puzzle1PlayerSounds>("Puzzle1PlayerSounds");
    types.Register<SecondPuzzleBehaviour>("SecondPuzzleBehaviour");
    types.Register<Puzzle2CompleteTrigger>("Puzzle2CompleteTrigger");
    types.Register<Puzzle3Behaviour>("Puzzle3Behaviour");
    types.Register<Puzzle3CrossTrigger>("Puzzle3CrossTrigger");
    types.Register<Puzzle3EndBehaviour>("Puzzle3EndBehaviour");
}

}  // namespace lumivar
