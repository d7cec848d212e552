#pragma once

#include "platform/core/game.h"
#include "platform/render/sprite_renderer.h"

namespace lumivar {

class DeathManager;
class Puzzle3Behaviour;

// The cross of the burning church. Touched before the fourth bat has
// settled it kills the character and its god ray turns red; afterwards it
// only shakes the carried berry out of his hand. Once the puzzle has been
// completed it is harmless until the game quits, across every reload.
class Puzzle3CrossTrigger : public Behaviour {
public:
    inline static const Color kDeadlyRay{1.0f, 0.0f, 0.0f, 1.0f};

    Ref<DeathManager> deathManager;  // scene-set
    Ref<Puzzle3Behaviour> puzzle3;   // scene-set; the bat count
    Ref<SpriteRenderer> godRay;      // scene-set; the ray over the cross
    Ref<SceneObject> playerBerry;    // scene-set; the berry in the character's hand

    // Class-wide: set by the completion, never cleared while the game runs.
    struct Statics {
        bool checkpointReached = false;
    };
    static bool& checkpointReached(Game& game) { return game.ClassValues<Statics>().checkpointReached; }

    static void Describe(TypeInfo<Puzzle3CrossTrigger>& t);

    void OnTriggerEnter(const Collision& other) override;

private:
    void DropBerry();
};

}  // namespace lumivar
