#include "player/player_types.h"

#include "player/control_buttons_listener.h"
#include "player/death_manager.h"
#include "player/environment_death_trigger.h"
#include "player/player_controller.h"
#include "player/player_crystal_wagon_controller.h"
#include "player/player_death_manager.h"
#include "player/player_death_timer.h"
#include "player/player_detect_lava_behaviour.h"
#include "player/player_wagon_behaviour.h"
#include "player/ragdoll_behaviour.h"
#include "player/ragdoll_pose_manager.h"

namespace lumivar {

void RegisterPlayerTypes(TypeRegistry& types) {
    types.Register<PlayerController>("PlayerController");
    types.Register<ControlButtonsListener>("ControlButtonsListener");
    types.Register<DeathManager>("DeathManager");
    types.Register<RagdollPoseManager>("RagdollPoseManager");
    types.Register<RagdollBehaviour>("RagdollBehaviour");
    types.Register<EnvironmentDeathTrigger>("EnvironmentDeathTrigger");
    types.Register<PlayerDeathManager>("PlayerDeathManager");
    types.Register<PlayerDetectLavaBehaviour>("PlayerDetectLavaBehaviour");
    types.Register<PlayerDeathTimer>("PlayerDeathTimer");
    types.Register<PlayerCrystalWagonController>("PlayerCrystalWagonController");
    types.Register<PlayerWagonBehaviour>("PlayerWagonBehaviour");
    types.Register<PlayerAfterPuzzle3Behaviour>("PlayerAfterPuzzle3Behaviour");
}

}  // namespace lumivar
