#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

class CameraShake;
class MusicManager;

// The garden ambush's rise: a hell creature bursts out of the ground under
// the character, the shock wave throws him left into a puddle, the music
// turns to the hell-creature theme, and after a pause the girl is shown.
// His control stays off; his stand-up animation gives it back
// (Puzzle5Player.Puzzle6StandUp). Once per scene load.
class Puzzle6Behaviour : public Behaviour {
public:
    Ref<SceneObject> player;                  // scene-set; the character
    Ref<SceneObject> dirtParticles;           // scene-set, inactive; earth thrown up
    Ref<SceneObject> waterSplashPrefab;       // scene-set; template of the splash where he lands
    Ref<SceneObject> playerFallParticles;     // scene-set, inactive; dust of his fall
    Ref<SceneObject> shockwave;               // scene-set, inactive
    Ref<AnimationController> gardenAnimator;  // scene-set, disabled
    Ref<CameraShake> cameraShake;             // scene-set
    Ref<SceneObject> girl;                    // scene-set; activated at the end
    Ref<AudioSource> level1Hit;               // scene-set; the hit sound
    Ref<AudioSource> level1melody;            // music slot 3, taken before the first frame
    Ref<MusicManager> musicManager;           // found by the tag "MusicManager" before the first frame
    bool triggered = false;                   // the ambush has started

    static void Describe(TypeInfo<Puzzle6Behaviour>& t);

    void OnFirstFrame() override;
    void OnTriggerEnter(const Collision& other) override;

    Sequence HellCreatureArise();
};

}  // namespace lumivar
