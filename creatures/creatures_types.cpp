#include "creatures/creatures_types.h"

#include "creatures/boss_attack_behaviour.h"
#include "creatures/boss_trigger.h"
#include "creatures/demon_controller.h"
#include "creatures/final_boss.h"
#include "creatures/fox_controller.h"
#include "creatures/fox_sequence.h"
#include "creatures/hell_creature_behaviour.h"
#include "creatures/hell_creature_triggers.h"
#include "creatures/hell_devil.h"
#include "creatures/hell_plant_manager.h"
#include "creatures/miner_behaviour.h"
#include "platform/core/reflection.h"

namespace lumivar {

void RegisterCreaturesTypes(TypeRegistry& types) {
    types.Register<MinerBehaviour>("MinerBehaviour");
    types.Register<HellPlantManager>("HellPlantManager");
    types.Register<HellPlant>("HellPlant");
    types.Register<FoxController>("FoxController");
    types.Register<FoxSequence>("FoxSequence");
    types.Register<HellCreatureBehaviour>("HellCreatureBehaviour");
    types.Register<HellCreatureTrigger>("HellCreatureTrigger");
    types.Register<FirstHellCreatureTrigger>("FirstHellCreatureTrigger");
    types.Register<SecondHellCreatureTrigger>("SecondHellCreatureTrigger");
    types.Register<DemonController>("DemonController");
    types.Register<BossTrigger>("BossTrigger");
    types.Register<BossAttackBehaviour>("BossAttackBehaviour");
    types.Register<FinalBoss>("FinalBoss");
    types.Register<HellDevil>("HellDevil");
}

}  // namespace lumivar
