/*
 * Enters the player behaviours in the type registry, pairing a C++ class with the text name by
 * which data refers to it. It is one flat list without conditions or state, run once per registry
 * it is given. The names of fields and operations are not set here but in a class's own Describe,
 * as in PlayerSoundManager.
 */
#include "player/player_types.h"

#include "player/control_buttons_listener.h"
#include "player/death_manager.h"
#include "player/environment_death_trigger.h"
#include "player/interaction_icon_manager.h"
#include "player/interaction_sprite_berry_behaviour.h"
#include "player/interaction_sprite_branch_behaviour.h"
#include "player/interaction_sprite_crystal_wagon2_behaviour.h"
#include "player/interaction_sprite_crystal_wagon_behaviour.h"
#include "player/interaction_sprite_generator_behaviour.h"
#include "player/interaction_sprite_generator_power_bhaviour.h"
#include "player/interaction_sprite_pliers_behaviour.h"
#include "player/interaction_sprite_torch_behaviour.h"
#include "player/look_at_behaviours.h"
#include "player/manage_sword.h"
#include "player/player_controller.h"
#include "player/player_crystal_wagon_controller.h"
#include "player/player_death_manager.h"
#include "player/player_death_timer.h"
#include "player/player_detect_lava_behaviour.h"
#include "player/player_interaction_manager.h"
#include "player/player_manager.h"
#include "player/player_sound_manager.h"
#include "player/player_wagon_behaviour.h"
#include "player/ragdoll_behaviour.h"
#include "player/ragdoll_pose_manager.h"
#include "player/reach_for_object_behaviour.h"
#include "player/sword_controller.h"
#include "player/sword_pick_up.h"
#include "player/sword_trigger.h"
#include "player/torch_pick_up_effect_resolver.h"

namespace lumivar {

// A new behaviour needs its header above and a line here. The strings are written out by hand and
// nothing ties them to the class names, so renaming a class must keep its string, or data that
// uses the old name no longer matches. TypeRegistry is only forward-declared in this unit's own
// header; its full definition arrives through the behaviour headers.
void RegisterPlayerTypes(TypeRegistry& types) {
    types.Register<PlayerController>("PlayerController");
    types.Register<PlayerSoundManager>("PlayerSoundManager");
    // Declared next to PlayerSoundManager but registered by itself, because it sits on the
    // footprint object and not on the character.
    types.Register<FootDecal>("FootDecal");
    types.Register<PlayerManager>("PlayerManager");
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
    // Comes from player_wagon_behaviour.h, which declares two behaviours, so it has no header of
    // its own name above.
    types.Register<PlayerAfterPuzzle3Behaviour>("PlayerAfterPuzzle3Behaviour");
    types.Register<ReachForObjectBehaviour>("ReachForObjectBehaviour");
    types.Register<PlayerReachObjectBehaviour>("PlayerReachObjectBehaviour");
    types.Register<PlayerHandReachObjectBehaviour>("PlayerHandReachObjectBehaviour");
    types.Register<PlayerHeadLookAt>("PlayerHeadLookAt");
    types.Register<InteractionIconManager>("InteractionIconManager");
    types.Register<PlayerInteractionManager>("PlayerInteractionManager");
    types.Register<InteractionSpriteTorchBehaviour>("InteractionSpriteTorchBehaviour");
    types.Register<InteractionSpriteBerryBehaviour>("InteractionSpriteBerryBehaviour");
    types.Register<InteractionSpritePliersBehaviour>("InteractionSpritePliersBehaviour");
    types.Register<InteractionSpriteGeneratorBehaviour>("InteractionSpriteGeneratorBehaviour");
    // Class, header and string share this spelling. The string has to stay exactly so for data
    // that names the type.
    types.Register<InteractionSpriteGeneratorPowerBhaviour>("InteractionSpriteGeneratorPowerBhaviour");
    types.Register<SwordPickUp>("SwordPickUp");
    types.Register<InteractionSpriteBranchBehaviour>("InteractionSpriteBranchBehaviour");
    types.Register<InteractionSpriteCrystalWagonBehaviour>("InteractionSpriteCrystalWagonBehaviour");
    // A type separate from the one before it; the digit is the only difference between the two
    // names.
    types.Register<InteractionSpriteCrystalWagon2Behaviour>("InteractionSpriteCrystalWagon2Behaviour");
    types.Register<TorchPickUpEffectResolver>("TorchPickUpEffectResolver");
    types.Register<SwordController>("SwordController");
    types.Register<SwordTrigger>("SwordTrigger");
    types.Register<ManageSword>("ManageSword");
}

}  // namespace lumivar
