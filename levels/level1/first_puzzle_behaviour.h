#pragma once

#include "levels/level1/light_glide.h"
#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/render/particle_system.h"

namespace lumivar {

class MusicManager;

// The first puzzle of Level 1, on the object with the puzzle's animation.
// The character's first entry fires "Impact", pulls the camera out to the
// scene and, when the light has no waypoint yet, lets it glide to its first
// one. The rest (creaks, the falling tree, the deer's death, the doe told to
// stay) is the animation's timeline calling the operations below.
class FirstPuzzleBehaviour : public Behaviour {
public:
    static constexpr float kCameraSmoothTime = 0.5f;
    inline static const Vec3 kCameraOffset{10.0f, 5.0f, -33.0f};
    static constexpr float kForestThemeVolume = 0.85f;
    static constexpr float kMusicFadeSeconds = 5.0f;
    static constexpr float kTreeFallVolume = 0.5f;

    Ref<AnimationController> deerAnimator;        // scene-set; the deer's
    Ref<AnimationController> femaleDeerAnimator;  // scene-set; the doe's
    Ref<ParticleSystem> torchParticle;            // scene-set; the torch's flame
    Ref<SceneObject> LumivarLight;                // scene-set; the companion light
    Ref<SceneObject> LL_1;                        // scene-set; the light's first waypoint
    Ref<AudioSource> bridgeAudioSource;           // scene-set; the puzzle's sound emitters
    Ref<AudioSource> burnBranchSoundSource;
    Ref<AudioSource> breakingBranchSoundSource;
    Ref<AudioSource> treeSoundSource;
    Ref<AudioSource> rootSoundSource;
    AudioClip branchBreakSound;                   // scene-set; clips swapped into the emitters
    AudioClip treeFallSound;
    AudioClip treeCreakSound;
    AudioClip bridgeDragSound;
    Ref<AnimationController> puzzleAnimator;      // the own object's, fetched before the first frame
    Ref<MusicManager> musicManager;               // found by the tag "MusicManager" before the first frame
    float t = 0.0f;                               // progress of the light's glide; never reset
    float timeToReachLL = LightGlide::kTimeToReach;  // seconds; divides the glide's progress
    bool hasHappened = false;                     // the puzzle has been entered
    bool moveLight = false;                       // the light is gliding

    static void Describe(TypeInfo<FirstPuzzleBehaviour>& t);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(const Collision& other) override;

    // Events of the puzzle's animation.
    void DeerDeath();
    void TurnOffTorch();
    void IncreaseCameraFOV();
    void DeerIdle();
    void PlayInitialCreakSound();
    void PlayInitialBranchCreakSound();
    void PlayBranchBreakSound();
    void PlayTreeCreakSound();
    void PlayTreeFallSound();
    void PlayRootBreakSound();
    // "MoveLumivarLight": the glide to LL_1, five seconds.
    Sequence MoveLumivarLight();
};

}  // namespace lumivar
