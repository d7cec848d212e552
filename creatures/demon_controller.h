#pragma once

#include "creatures/fox_controller.h"
#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"
#include "shell/music_manager.h"

namespace lumivar {

class Puzzle3SwordBehaviour;

// The demon released behind the fox: it runs right at a constant speed and,
// when the fox comes into its trigger, strikes: the fight's story music
// takes over, the fox is flung away, and after a transition the human
// character is back in the demon convoy. It strikes once: a fox with two
// colliders entering at once is struck, and the character placed, only once.
class DemonController : public Behaviour {
public:
    static constexpr float kRunSpeed = 5.0f;

    Ref<AnimationController> foxAnimator;     // scene-set; the fox's, "Jump" at the strike
    Ref<FoxController> foxController;         // scene-set; kicked at the strike
    Ref<SceneObject> transitionCanvas;        // scene-set; shown when the fox is struck
    Ref<SceneObject> fox;                     // scene-set
    Ref<Puzzle3SwordBehaviour> puzzle3Script; // scene-set; places the character afterwards
    Ref<RigidBody> rb2d;                      // the own object's, taken on creation
    Ref<AnimationController> demonAnimator;   // the own object's, taken on creation; "Hit"
    bool reachedFox = false;                  // the demon has reached the fox
    Ref<MusicManager> musicManager;           // found before the first frame by the tag "MusicManager"
    Ref<AudioSource> sequence3;               // music slot 9 (sequence 3)
    Ref<AudioSource> sequence2;               // music slot 8 (sequence 2)
    Ref<AudioSource> hitFoxSound;             // scene-set; the strike

    static void Describe(TypeInfo<DemonController>& t);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(const Collision& other) override;

    // The strike, as a timed sequence: music, the kick at 0.2 s, the
    // character back at 0.5 s.
    Sequence DisableControlsAndTransition();
};

}  // namespace lumivar
