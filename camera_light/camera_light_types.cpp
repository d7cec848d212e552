#include "camera_light/camera_light_types.h"

#include "camera_light/camer_controller.h"
#include "camera_light/camera_descend.h"
#include "camera_light/camera_follow.h"
#include "camera_light/camera_move.h"
#include "camera_light/camera_shake.h"
#include "camera_light/lumivar_light_follow_player.h"
#include "camera_light/lumivar_light_manager.h"

namespace lumivar {

void RegisterCameraLightTypes(TypeRegistry& types) {
    types.Register<CameraFollow>("CameraFollow");
    types.Register<CameraShake>("CameraShake");
    types.Register<CameraMove>("CameraMove");
    types.Register<CamerController>("CamerController");
    types.Register<CameraDescend>("CameraDescend");
    types.Register<LumivarLightFollowPlayer>("LumivarLightFollowPlayer");
    types.Register<LumivarLightManager>("LumivarLightManager");
}

}  // namespace lumivar
