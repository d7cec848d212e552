#include "props/props_types.h"

#include "props/branch_behaviour.h"
#include "props/branch_break_trigger.h"
#include "props/drop_branch_trigger.h"
#include "props/log_bridge_behaviour.h"
#include "props/wagon_controller.h"
#include "props/wagon_rock.h"
#include "props/wagon_slope_trigger.h"

namespace lumivar {

void RegisterPropsTypes(TypeRegistry& types) {
    types.Register<WagonController>("WagonController");
    types.Register<WagonRock>("WagonRock");
    types.Register<LogBridgeBehaviour>("LogBridgeBehaviour");
    types.Register<WagonSlopeTrigger>("WagonSlopeTrigger");
    types.Register<BranchBehaviour>("BranchBehaviour");
    types.Register<DropBranchTrigger>("DropBranchTrigger");
    types.Register<BranchBreakTrigger>("BranchBreakTrigger");
}

}  // namespace lumivar
