#include "app/script_taps.h"

#include <string>

#include "platform/core/game.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/script_player.h"

namespace lumivar {

void AimScriptTaps(Game& game, ScriptPlayer& player) {
    player.SetTapHandler([&game](std::string_view name) {
        SceneObject* object = game.Find(name);
        Collider* collider = object != nullptr ? object->GetComponent<Collider>() : nullptr;
        PhysicsWorld* world = game.FindModule<PhysicsWorld>();
        if (collider == nullptr || !collider->IsLive() || world == nullptr) {
            game.Log().Write("script: tap " + std::string(name) + ": no active object of that name with a live collider");
            return;
        }
        if (world->Tap(collider->WorldCenter()) == nullptr)
            game.Log().Write("script: tap " + std::string(name) + ": no collider under its centre");
    });
}

}  // namespace lumivar
