/*
 * Ties the creature classes to the strings by which data refers to them, one registration per
 * class. The strings are the contract with that data: a class may be renamed in the code, but
 * changing its string breaks whatever still uses the old one. The includes are needed because the
 * templated calls name the concrete classes.
 */
#include "creatures/creatures_types.h"

#include "creatures/arrow_behaviour_puzzle6.h"
#include "creatures/bat_trigger.h"
#include "creatures/boar_behaviour.h"
#include "creatures/boar_footsteps_manager.h"
#include "creatures/boar_hit_player_behaviour.h"
#include "creatures/boss_attack_behaviour.h"
#include "creatures/boss_trigger.h"
#include "creatures/deer_behaviour.h"
#include "creatures/demon_controller.h"
#include "creatures/female_deer.h"
#include "creatures/final_boss.h"
#include "creatures/fox_controller.h"
#include "creatures/fox_sequence.h"
#include "creatures/girl_controller.h"
#include "creatures/girl_footstep_manager.h"
#include "creatures/girl_shoot_player.h"
#include "creatures/hell_creature_behaviour.h"
#include "creatures/hell_creature_triggers.h"
#include "creatures/hell_devil.h"
#include "creatures/hell_plant_manager.h"
#include "creatures/miner_behaviour.h"
#include "creatures/raven_fly_away.h"
#include "creatures/raven_group_behaviour.h"
#include "platform/core/reflection.h"

namespace lumivar {

// Has to run before anything looks one of these names up. A new creature behaviour needs both its
// include above and a line here.
void RegisterCreaturesTypes(TypeRegistry& types) {
    types.Register<MinerBehaviour>("MinerBehaviour");
    types.Register<HellPlantManager>("HellPlantManager");
    types.Register<HellPlant>("HellPlant");
    types.Register<FoxController>("FoxController");
    types.Register<FoxSequence>("FoxSequence");
    types.Register<HellCreatureBehaviour>("HellCreatureBehaviour");
    // The three creature triggers are registered separately, since a name stands for one exact
    // class.
    types.Register<HellCreatureTrigger>("HellCreatureTrigger");
    types.Register<FirstHellCreatureTrigger>("FirstHellCreatureTrigger");
    types.Register<SecondHellCreatureTrigger>("SecondHellCreatureTrigger");
    types.Register<DemonController>("DemonController");
    types.Register<BossTrigger>("BossTrigger");
    types.Register<BossAttackBehaviour>("BossAttackBehaviour");
    types.Register<FinalBoss>("FinalBoss");
    types.Register<HellDevil>("HellDevil");
    types.Register<BoarBehaviour>("BoarBehaviour");
    types.Register<BoarFootstepsManager>("BoarFootstepsManager");
    // Has no operations, yet needs its entry so that scene objects carrying it can still be
    // resolved by name.
    types.Register<BoarHitPlayerBehaviour>("BoarHitPlayerBehaviour");
    types.Register<DeerBehaviour>("DeerBehaviour");
    types.Register<FemaleDeer>("FemaleDeer");
    types.Register<RavenGroupBehaviour>("RavenGroupBehaviour");
    types.Register<RavenFlyAway>("RavenFlyAway");
    types.Register<BatTrigger>("BatTrigger");
    types.Register<GirlController>("GirlController");
    types.Register<GirlFootstepManager>("GirlFootstepManager");
    types.Register<GirlShootPlayer>("GirlShootPlayer");
    types.Register<ArrowBehaviourPuzzle6>("ArrowBehaviourPuzzle6");
}

}  // namespace lumivar
