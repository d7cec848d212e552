#include "levels/level1/level1_types.h"

#include "levels/level1/first_puzzle_behaviour.h"
#include "levels/level1/puzzle1_burning_behaviour.h"
#include "levels/level1/puzzle1_player_sounds.h"
#include "levels/level1/puzzle2_complete_trigger.h"
#include "levels/level1/puzzle3_behaviour.h"
#include "levels/level1/puzzle3_cross_trigger.h"
#include "levels/level1/puzzle3_end_behaviour.h"
#include "levels/level1/second_puzzle_behaviour.h"
#include "platform/core/reflection.h"

namespace lumivar {

void RegisterLevel1Types(TypeRegistry& types) {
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
