/*
 * Lets a script tap an object by name: the handler finds the object, taps the physics world at its
 * collider's centre and returns an empty string, or the reason it failed.
 */
#include "app/script_taps.h"

#include <string>

#include "platform/core/game.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/script_player.h"

namespace lumivar {

void AimScriptTaps(Game& game, ScriptPlayer& player) {
    // The handler captures game by reference, so game must outlive its use.
    player.SetTapHandler([&game](std::string_view name) -> std::string {
        SceneObject* object = game.Find(name);
        Collider* collider = object != nullptr ? object->GetComponent<Collider>() : nullptr;
        PhysicsWorld* world = game.FindModule<PhysicsWorld>();
        if (world == nullptr) return "the run has no physics world";
        if (collider == nullptr || !collider->IsLive()) return "no live collider on the object";
        if (world->Tap(collider->WorldCenter()) == nullptr) return "no collider under its centre";
        return {};
    });
}

}  // namespace lumivar
