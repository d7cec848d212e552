#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

class DeathManager;
class MusicManager;
class Puzzle6GirlBehaviour;

// The zone in the garden ambush in which the girl shoots the character
// while she is still free to aim at him. One shot per scene load: entries
// while a shot is under way (or after it) are ignored, so he dies once.
class GirlShootPlayer : public Behaviour {
public:
    static constexpr float kShotSeconds = 0.3f;

    Ref<AnimationController> girlAnimator;              // scene-set; the Level 1 girl's, "Shoot"
    Ref<Puzzle6GirlBehaviour> puzzle6GirlBehaviour;     // scene-set; owns canShootPlayer
    Ref<DeathManager> deathManager;                     // scene-set
    Ref<MusicManager> musicManager;                     // found by the tag "MusicManager" before the first frame
    Ref<AudioSource> level1melody;                      // music slot 3, taken before the first frame
    Ref<AudioSource> shootSound;                        // scene-set

    static void Describe(TypeInfo<GirlShootPlayer>& t);

    void OnFirstFrame() override;
    void OnTriggerEnter(const Collision& other) override;

    Sequence KillPlayer();

private:
    bool shot_ = false;  // she has loosed her arrow at him
};

}  // namespace lumivar
