#include "props/props_types.h"

#include "platform/core/reflection.h"
#include "props/branch_behaviour.h"
#include "props/bridge_rest.h"
#include "props/branch_break_trigger.h"
#include "props/destructable_object_controller.h"
#include "props/drop_branch_trigger.h"
#include "props/falling_pliers.h"
#include "props/grass.h"
#include "props/grass_collider.h"
#include "props/house_close_window.h"
#include "props/log_bridge_behaviour.h"
#include "props/logs_shockwave.h"
#include "props/pliers_behaviours.h"
#include "props/poly_wobbler.h"
#include "props/rake_behaviour.h"
#include "props/ray_tracing.h"
#include "props/rolling_stone.h"
#include "props/rope_bridge.h"
#include "props/rope_controller.h"
#include "props/self_removal.h"
#include "props/shockwave_script.h"
#include "props/slope_behaviour.h"
#include "props/speen.h"
#include "props/tester_movement.h"
#include "props/trap_behaviour.h"
#include "props/trap_trigger.h"
#include "props/village_rain_behaviour.h"
#include "props/wagon_controller.h"
#include "props/wagon_rock.h"
#include "props/wagon_slope_trigger.h"

namespace lumivar {

void RegisterPropsTypes(TypeRegistry& types) {
    types.Register<RakeBehaviour>("RakeBehaviour");
    types.Register<BridgeRest>("BridgeRest");
    types.Register<FallingPliers>("FallingPliers");
    types.Register<PliersBehaviours>("PliersBehaviours");
    types.Register<HouseCloseWindow>("HouseCloseWindow");
    types.Register<VillageRainBehaviour>("VillageRainBehaviour");
    types.Register<WagonController>("WagonController");
    types.Register<WagonRock>("WagonRock");
    types.Register<LogBridgeBehaviour>("LogBridgeBehaviour");
    types.Register<WagonSlopeTrigger>("WagonSlopeTrigger");
    types.Register<BranchBehaviour>("BranchBehaviour");
    types.Register<DropBranchTrigger>("DropBranchTrigger");
    types.Register<BranchBreakTrigger>("BranchBreakTrigger");
    types.Register<RopeController>("RopeController");
    types.Register<Grass>("Grass");
    types.Register<GrassCollider>("GrassCollider");
    types.Register<PolyWobbler>("PolyWobbler");
    types.Register<RopeBridge>("RopeBridge");
    types.Register<SlopeBehaviour>("SlopeBehaviour");
    types.Register<RollingStone>("RollingStone");
    types.Register<DestructableObjectController>("DestructableObjectController");
    types.Register<LogsShockwave>("LogsShockwave");
    types.Register<ShockwaveScript>("ShockwaveScript");
    types.Register<TrapBehaviour>("TrapBehaviour");
    types.Register<TrapTrigger>("TrapTrigger");
    types.Register<RayTracing>("RayTracing");
    types.Register<Speen>("Speen");
    types.Register<DestroyObject>("DestroyObject");
    types.Register<DestroyParticleSystem>("DestroyParticleSystem");
    types.Register<TesterMovement>("TesterMovement");
}

}  // namespace lumivar
