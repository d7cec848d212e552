#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

// The Level 3 boulder. Released (checkpoint 19), it is pushed up-and-left
// every physics step for `time` seconds; then it stops dead where it is,
// even in mid-air (static, its collider off), the obstacle it stopped
// against falls apart (its pieces pass through the character) and
// checkpoint 20 is recorded with "Level 3 Checkpoint" 4.
//
// It stops once, on the push step that leaves `time` at 0 or below: a
// scene-set time that the steps bring to exactly 0 stops it too.
class RollingStone : public Behaviour {
public:
    static constexpr int kReleasedCheckpoint = 19;
    static constexpr int kStoppedCheckpoint = 20;
    static constexpr int kStoppedLevelKey = 4;  // "Level 3 Checkpoint": resume past the stone

    float time = 8.0f;                        // scene-set; seconds of pushing before the stone stops
    bool canRoll = false;                     // the stone has been released
    Ref<RigidBody> rb2d;                      // the own object's, fetched before the first frame
    Ref<Collider> rollingCollider;            // the own object's, fetched before the first frame
    Ref<AudioSource> rollingSound;            // the own object's, fetched before the first frame
    std::vector<Ref<RigidBody>> destructableRBs;  // scene-set; the obstacle's pieces, freed when it stops
    Ref<Collider> playerCollider;             // scene-set; the character's two colliders,
    Ref<Collider> playerBodyCollider;         //   which the pieces never touch

    static void Describe(TypeInfo<RollingStone>& t);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    void EnableRollingStone();
    void DestroyRollingStone();

private:
    bool stopped_ = false;  // the push has ended; it never starts again
};

}  // namespace lumivar
