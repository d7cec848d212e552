#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

// A wooden barricade that the sword breaks: when a collider tagged "Sword"
// enters its trigger, its pieces fall (passing through the character), one
// chosen piece is knocked away for 0.1 s of physics steps, and the respawn
// point moves on to the barricade ("Level 3 Checkpoint" 3).
//
// The key only ever moves forward here: a later touch on the broken pieces
// never sends a player who is past the stone (key 4 or 5) back behind it.
// The push time is never reset, so a later touch gives one more impulse.
class DestructableObjectController : public Behaviour {
public:
    static constexpr int kBrokenLevelKey = 3;  // "Level 3 Checkpoint": resume at the barricade

    std::vector<Ref<RigidBody>> destructableRBs;  // scene-set; the pieces, kinematic until broken
    Ref<RigidBody> rbToPush;                      // scene-set; the piece knocked away
    Ref<Collider> playerCollider;                 // scene-set; the character's two colliders,
    Ref<Collider> playerBodyCollider;             //   which the pieces never touch
    Ref<AudioSource> breakWoodSound;              // the own object's, fetched before the first frame
    float time = 0.1f;                            // seconds of physics steps that push rbToPush
    bool pushObject = false;                      // the push is running

    static void Describe(TypeInfo<DestructableObjectController>& t);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
