/*
 * Binds the camera and light behaviour classes to the strings by which data finds them. Each
 * string equals its class name, and the whole set is registered in one call on the registry passed
 * in. The fields and operations of a type are listed separately, in its own Describe.
 */
#include "camera_light/camera_light_types.h"

#include "camera_light/blizzard_follow.h"
#include "camera_light/butterfly.h"
#include "camera_light/butterfly_follow_player.h"
#include "camera_light/camer_controller.h"
#include "camera_light/camera_descend.h"
#include "camera_light/camera_follow.h"
#include "camera_light/camera_fov_puzzle3.h"
#include "camera_light/camera_move.h"
#include "camera_light/camera_shake.h"
#include "camera_light/level2_camera_manager.h"
#include "camera_light/light_butterfly_levitation.h"
#include "camera_light/lumivar_light_follow_player.h"
#include "camera_light/lumivar_light_manager.h"
#include "camera_light/puzzle1_normalise_fov.h"
#include "camera_light/shadow_manager.h"

namespace lumivar {

// A string here is a key used by stored data, so renaming a class does not by itself allow its
// string to change. That holds for unusual spellings such as "CamerController" too.
void RegisterCameraLightTypes(TypeRegistry& types) {
    types.Register<CameraFollow>("CameraFollow");
    types.Register<CameraShake>("CameraShake");
    types.Register<CameraMove>("CameraMove");
    types.Register<CamerController>("CamerController");
    types.Register<CameraDescend>("CameraDescend");
    types.Register<Puzzle1NormaliseFOV>("Puzzle1NormaliseFOV");
    types.Register<CameraFOVPuzzle3>("CameraFOVPuzzle3");
    types.Register<Level2CameraManager>("Level2CameraManager");
    types.Register<ShadowManager>("ShadowManager");
    types.Register<BlizzardFollow>("BlizzardFollow");
    types.Register<LightButterflyLevitation>("LightButterflyLevitation");
    types.Register<ButterflyFollowPlayer>("ButterflyFollowPlayer");
    // This type and Butterfly share one header, which is why there is one more registration than
    // there are behaviour headers.
    types.Register<ButterflyDieBehaviour>("ButterflyDieBehaviour");
    types.Register<Butterfly>("Butterfly");
    types.Register<LumivarLightFollowPlayer>("LumivarLightFollowPlayer");
    types.Register<LumivarLightManager>("LumivarLightManager");
}

}  // namespace lumivar
