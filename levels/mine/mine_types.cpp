/*
 * Enters the mine's eleven behaviours in the type registry, pairing each class with the string
 * that data uses to name it. The strings equal the class names, but only the strings matter to a
 * lookup: changing one breaks the data that still holds the old name. A new behaviour for the mine
 * needs its include and its own line here.
 */
#include "levels/mine/mine_types.h"

#include "levels/mine/crystal2_behaviour.h"
#include "levels/mine/crystal_behaviour.h"
#include "levels/mine/elevator_behaviour.h"
#include "levels/mine/level2_finish.h"
#include "levels/mine/pickaxe_fall_trigger.h"
#include "levels/mine/pickaxe_look_trigger.h"
#include "levels/mine/player_climb_wagon_trigger.h"
#include "levels/mine/puzzle7_behaviour.h"
#include "levels/mine/puzzle7_lift_trigger.h"
#include "levels/mine/puzzle7_player.h"
#include "levels/mine/slowdown_trigger.h"

namespace lumivar {

void RegisterMineTypes(TypeRegistry& types) {
    types.Register<PickaxeLookTrigger>("PickaxeLookTrigger");
    types.Register<PickaxeFallTrigger>("PickaxeFallTrigger");
    types.Register<Puzzle7Behaviour>("Puzzle7Behaviour");
    types.Register<Puzzle7LiftTrigger>("Puzzle7LiftTrigger");
    types.Register<Puzzle7Player>("Puzzle7Player");
    types.Register<PlayerClimbWagonTrigger>("PlayerClimbWagonTrigger");
    types.Register<CrystalBehaviour>("CrystalBehaviour");
    types.Register<Crystal2Behaviour>("Crystal2Behaviour");
    types.Register<ElevatorBehaviour>("ElevatorBehaviour");
    types.Register<SlowdownTrigger>("SlowdownTrigger");
    types.Register<Level2Finish>("Level2Finish");
}

}  // namespace lumivar
