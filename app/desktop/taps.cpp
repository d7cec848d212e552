/*
 * Turns a screen press into a physics tap; a missing camera or physics world, or a point the
 * camera cannot project, counts as no hit.
 */
#include "app/desktop/taps.h"

#include <optional>

#include "platform/core/game.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace lumivar {

bool TapWorldAt(Game& game, Vec2 screen) {
    const Camera* camera = MainCamera(game);
    PhysicsWorld* physics = game.FindModule<PhysicsWorld>();
    if (camera == nullptr || physics == nullptr) return false;
    const std::optional<Vec3> world = camera->ScreenToWorld(screen);
    if (!world) return false;
    return physics->Tap(Vec2(world->x, world->y)) != nullptr;
}

}  // namespace lumivar
