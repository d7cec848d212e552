#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

class PlayerController;

// The human character's footsteps, landings and take-offs, with sounds that
// match the surface underfoot and marks left on it (a splash on rainy
// ground and lava, a puff on snow, a footprint on ice), and the opening's
// one-off sounds. Animation events time every sound; the surface is the tag
// of the last surface zone (a trigger) the character entered or stood in,
// and it stays when he walks off a zone. Before any zone every surface
// sound is silent. Effects spawn only while he stands on something.
class PlayerSoundManager : public Behaviour {
public:
    static constexpr int kFootstepVariants = 5;
    static constexpr int kStandUpSounds = 3;

    // Footstep variants per surface; the tag "Ground" plays Grass, "Grass" plays HighGrass.
    std::vector<AudioClip> footstepSoundsGrass = std::vector<AudioClip>(kFootstepVariants);
    std::vector<AudioClip> footstepSoundsWood = std::vector<AudioClip>(kFootstepVariants);
    std::vector<AudioClip> footstepSoundsGravel = std::vector<AudioClip>(kFootstepVariants);
    std::vector<AudioClip> footstepSoundsHighGrass = std::vector<AudioClip>(kFootstepVariants);
    std::vector<AudioClip> footstepSoundsStone = std::vector<AudioClip>(kFootstepVariants);
    std::vector<AudioClip> footstepSoundsRainy = std::vector<AudioClip>(kFootstepVariants);  // also "Lava"
    std::vector<AudioClip> footstepSoundsSnow = std::vector<AudioClip>(kFootstepVariants);
    std::vector<AudioClip> footstepSoundsIce = std::vector<AudioClip>(kFootstepVariants);
    std::vector<AudioClip> footstepSoundsMetal = std::vector<AudioClip>(kFootstepVariants);  // the mine's lift
    // Landing per surface.
    AudioClip touchDownGrassSound, touchDownWoodSound, touchDownGravelSound, touchDownHighGrassSound,
        touchDownStoneSound, touchDownRainySound, touchDownSnowSound, touchDownIceSound, touchDownMetalSound;
    // Take-off per surface.
    AudioClip jumpGrassSound, jumpWoodSound, jumpGravelSound, jumpHighGrassSound, jumpStoneSound, jumpRainySound,
        jumpSnowSound, jumpIceSound, jumpMetalSound;
    AudioClip playerFallImpactSound;  // scene-set; the opening fall's impact
    std::vector<AudioClip> playerStandUpSounds =
        std::vector<AudioClip>(kStandUpSounds);  // scene-set; the opening's three stand-up sounds
    AudioClip firstFallSound;                    // scene-set; the opening's first fall
    Ref<SceneObject> waterSplashPrefab;          // scene-set templates of the surface marks
    Ref<SceneObject> lavaSplashPrefab;
    Ref<SceneObject> snowStepPrefab;
    Ref<SceneObject> footstepDecal;              // scene-set; the ice footprint, carrying FootDecal
    Ref<AudioSource> playerAudioSource;          // the own object's, fetched before the first frame
    Ref<PlayerController> playerController;      // the own object's; its canJump: standing on something
    std::string surfaceType;                     // the last surface tag seen; empty before any zone

    static void Describe(TypeInfo<PlayerSoundManager>& t);

    void OnFirstFrame() override;
    void OnTriggerEnter(const Collision& other) override;
    void OnTriggerStay(const Collision& other) override;

    // Animation events.
    void PlayFootstepSound();
    void PlayTouchDownSound();
    void PlayJumpSound();
    void PlayPlayerFirstFallSound();
    void PlayStartPlayerFallImpactSound();
    void PlayStartPlayerStandUp1Sound();
    void PlayStartPlayerStandUp2Sound();
    void PlayStartPlayerStandUp3Sound();
    void SpawnWaterSurfaceEffect();
    void SpawnLavaSurfaceEffect();
    void SpawnSnowSurfaceEffect();
    void SpawnFootstepDecalEffect();

private:
    enum class Mark { None, WaterSplash, LavaSplash, SnowStep, Footprint };
    struct Surface {
        const char* tag;
        std::vector<AudioClip> PlayerSoundManager::*footsteps;
        AudioClip PlayerSoundManager::*touchDown;
        AudioClip PlayerSoundManager::*jump;
        Mark mark;          // with footsteps and landings
        bool markOnJump;    // the take-off leaves the mark too
    };
    static const Surface kSurfaces[];

    const Surface* CurrentSurface() const;
    void ReadSurface(const Collision& other);
    void LeaveMark(Mark mark);
    void SpawnBelow(const Ref<SceneObject>& prefab, float depth, bool withTemplateRotation);
    void PlayClip(const AudioClip& clip);
    void PlayStandUp(size_t entry);
};

// The ice footprint: its own animation removes it at its end.
class FootDecal : public Behaviour {
public:
    static void Describe(TypeInfo<FootDecal>& t);

    void DestroyDecal();
};

}  // namespace lumivar
