#include "levels/mine/mine_types.h"

#include "levels/mine/crystal2_behaviour.h"
#include "levels/mine/crystal_behaviour.h"
#include "levels/mine/elevator_behaviour.h"
#include "levels/mine/level2_finish.h"
#include "levels/mine/slowdown_trigger.h"

namespace lumivar {

void RegisterMineTypes(TypeRegistry& types) {
    types.Register<CrystalBehaviour>("CrystalBehaviour");
    types.Register<Crystal2Behaviour>("Crystal2Behaviour");
    types.Register<ElevatorBehaviour>("ElevatorBehaviour");
    types.Register<SlowdownTrigger>("SlowdownTrigger");
    types.Register<Level2Finish>("Level2Finish");
}

}  // namespace lumivar
