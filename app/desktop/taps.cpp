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
    // The camera counts rows from the top, the input model from the bottom.
    const Vec2 fromTop(screen.x, static_cast<float>(camera->ViewportHeight()) - screen.y);
    const std::optional<Vec3> world = camera->ScreenToWorld(fromTop);
    if (!world) return false;
    return physics->Tap(Vec2(world->x, world->y)) != nullptr;
}

}  // namespace lumivar
