#include "player/player_sound_manager.h"

#include "player/player_controller.h"
#include "player/random_clip.h"

namespace lumivar {

const PlayerSoundManager::Surface PlayerSoundManager::kSurfaces[] = {
    {"Ground", &PlayerSoundManager::footstepSoundsGrass, &PlayerSoundManager::touchDownGrassSound,
     &PlayerSoundManager::jumpGrassSound, Mark::None, false},
    {"Wood", &PlayerSoundManager::footstepSoundsWood, &PlayerSoundManager::touchDownWoodSound,
     &PlayerSoundManager::jumpWoodSound, Mark::None, false},
    {"Gravel", &PlayerSoundManager::footstepSoundsGravel, &PlayerSoundManager::touchDownGravelSound,
     &PlayerSoundManager::jumpGravelSound, Mark::None, false},
    {"Grass", &PlayerSoundManager::footstepSoundsHighGrass, &PlayerSoundManager::touchDownHighGrassSound,
     &PlayerSoundManager::jumpHighGrassSound, Mark::None, false},
    {"Stone", &PlayerSoundManager::footstepSoundsStone, &PlayerSoundManager::touchDownStoneSound,
     &PlayerSoundManager::jumpStoneSound, Mark::None, false},
    {"Rainy", &PlayerSoundManager::footstepSoundsRainy, &PlayerSoundManager::touchDownRainySound,
     &PlayerSoundManager::jumpRainySound, Mark::WaterSplash, false},
    {"Lava", &PlayerSoundManager::footstepSoundsRainy, &PlayerSoundManager::touchDownRainySound,
     &PlayerSoundManager::jumpRainySound, Mark::LavaSplash, false},
    {"Snow", &PlayerSoundManager::footstepSoundsSnow, &PlayerSoundManager::touchDownSnowSound,
     &PlayerSoundManager::jumpSnowSound, Mark::SnowStep, true},
    {"Ice", &PlayerSoundManager::footstepSoundsIce, &PlayerSoundManager::touchDownIceSound,
     &PlayerSoundManager::jumpIceSound, Mark::Footprint, false},
    {"Metal", &PlayerSoundManager::footstepSoundsMetal, &PlayerSoundManager::touchDownMetalSound,
     &PlayerSoundManager::jumpMetalSound, Mark::None, false},
};

void PlayerSoundManager::Describe(TypeInfo<PlayerSoundManager>& t) {
    t.Custom("footstepSoundsGrass", &PlayerSoundManager::footstepSoundsGrass, ParseAudioClipList);
    t.Custom("footstepSoundsWood", &PlayerSoundManager::footstepSoundsWood, ParseAudioClipList);
    t.Custom("footstepSoundsGravel", &PlayerSoundManager::footstepSoundsGravel, ParseAudioClipList);
    t.Custom("footstepSoundsHighGrass", &PlayerSoundManager::footstepSoundsHighGrass, ParseAudioClipList);
    t.Custom("footstepSoundsStone", &PlayerSoundManager::footstepSoundsStone, ParseAudioClipList);
    t.Custom("footstepSoundsRainy", &PlayerSoundManager::footstepSoundsRainy, ParseAudioClipList);
    t.Custom("footstepSoundsSnow", &PlayerSoundManager::footstepSoundsSnow, ParseAudioClipList);
    t.Custom("footstepSoundsIce", &PlayerSoundManager::footstepSoundsIce, ParseAudioClipList);
    t.Custom("footstepSoundsMetal", &PlayerSoundManager::footstepSoundsMetal, ParseAudioClipList);
    t.Custom("touchDownGrassSound", &PlayerSoundManager::touchDownGrassSound, ParseAudioClip);
    t.Custom("touchDownWoodSound", &PlayerSoundManager::touchDownWoodSound, ParseAudioClip);
    t.Custom("touchDownGravelSound", &PlayerSoundManager::touchDownGravelSound, ParseAudioClip);
    t.Custom("touchDownHighGrassSound", &PlayerSoundManager::touchDownHighGrassSound, ParseAudioClip);
    t.Custom("touchDownStoneSound", &PlayerSoundManager::touchDownStoneSound, ParseAudioClip);
    t.Custom("touchDownRainySound", &PlayerSoundManager::touchDownRainySound, ParseAudioClip);
    t.Custom("touchDownSnowSound", &PlayerSoundManager::touchDownSnowSound, ParseAudioClip);
    t.Custom("touchDownIceSound", &PlayerSoundManager::touchDownIceSound, ParseAudioClip);
    t.Custom("touchDownMetalSound", &PlayerSoundManager::touchDownMetalSound, ParseAudioClip);
    t.Custom("jumpGrassSound", &PlayerSoundManager::jumpGrassSound, ParseAudioClip);
    t.Custom("jumpWoodSound", &PlayerSoundManager::jumpWoodSound, ParseAudioClip);
    t.Custom("jumpGravelSound", &PlayerSoundManager::jumpGravelSound, ParseAudioClip);
    t.Custom("jumpHighGrassSound", &PlayerSoundManager::jumpHighGrassSound, ParseAudioClip);
    t.Custom("jumpStoneSound", &PlayerSoundManager::jumpStoneSound, ParseAudioClip);
    t.Custom("jumpRainySound", &PlayerSoundManager::jumpRainySound, ParseAudioClip);
    t.Custom("jumpSnowSound", &PlayerSoundManager::jumpSnowSound, ParseAudioClip);
    t.Custom("jumpIceSound", &PlayerSoundManager::jumpIceSound, ParseAudioClip);
    t.Custom("jumpMetalSound", &PlayerSoundManager::jumpMetalSound, ParseAudioClip);
    t.Custom("playerFallImpactSound", &PlayerSoundManager::playerFallImpactSound, ParseAudioClip);
    t.Custom("playerStandUpSounds", &PlayerSoundManager::playerStandUpSounds, ParseAudioClipList);
    t.Custom("firstFallSound", &PlayerSoundManager::firstFallSound, ParseAudioClip);
    t.Field("waterSplashPrefab", &PlayerSoundManager::waterSplashPrefab);
    t.Field("lavaSplashPrefab", &PlayerSoundManager::lavaSplashPrefab);
    t.Field("snowStepPrefab", &PlayerSoundManager::snowStepPrefab);
    t.Field("footstepDecal", &PlayerSoundManager::footstepDecal);
    t.Field("surfaceType", &PlayerSoundManager::surfaceType);
    t.Operation("PlayFootstepSound", &PlayerSoundManager::PlayFootstepSound);
    t.Operation("PlayTouchDownSound", &PlayerSoundManager::PlayTouchDownSound);
    t.Operation("PlayJumpSound", &PlayerSoundManager::PlayJumpSound);
    t.Operation("PlayPlayerFirstFallSound", &PlayerSoundManager::PlayPlayerFirstFallSound);
    t.Operation("PlayStartPlayerFallImpactSound", &PlayerSoundManager::PlayStartPlayerFallImpactSound);
    t.Operation("PlayStartPlayerStandUp1Sound", &PlayerSoundManager::PlayStartPlayerStandUp1Sound);
    t.Operation("PlayStartPlayerStandUp2Sound", &PlayerSoundManager::PlayStartPlayerStandUp2Sound);
    t.Operation("PlayStartPlayerStandUp3Sound", &PlayerSoundManager::PlayStartPlayerStandUp3Sound);
    t.Operation("SpawnWaterSurfaceEffect", &PlayerSoundManager::SpawnWaterSurfaceEffect);
    t.Operation("SpawnLavaSurfaceEffect", &PlayerSoundManager::SpawnLavaSurfaceEffect);
    t.Operation("SpawnSnowSurfaceEffect", &PlayerSoundManager::SpawnSnowSurfaceEffect);
    t.Operation("SpawnFootstepDecalEffect", &PlayerSoundManager::SpawnFootstepDecalEffect);
}

// Keeps references to two components of this same object. A component that is not there leaves its
// field as it was. PlayClip and PlayFootstepSound need the source and SpawnBelow needs the
// controller, so this has to run ahead of them.
void PlayerSoundManager::OnFirstFrame() {
    if (AudioSource* source = GetComponent<AudioSource>()) playerAudioSource = source->SelfRef<AudioSource>();
    if (PlayerController* controller = GetComponent<PlayerController>())
        playerController = controller->SelfRef<PlayerController>();
}

// Entering a zone names the surface at once, so the first step on it
// already sounds right; staying keeps it (several zones: the last reported wins).
void PlayerSoundManager::OnTriggerEnter(const Collision& other) { ReadSurface(other); }

// Repeating the report matters where zones overlap. Someone standing in "Ground" who steps into
// "Wood" and out again gets "Ground" back from its next stay report, with no new entry needed.
void PlayerSoundManager::OnTriggerStay(const Collision& other) { ReadSurface(other); }

void PlayerSoundManager::ReadSurface(const Collision& other) {
    for (const Surface& surface : kSurfaces) {
        if (other.CompareTag(surface.tag)) {
            // Reached only for a tag in the table. A trigger with another tag changes nothing, so
            // walking through one does not silence the steps.
            surfaceType = surface.tag;
            return;
        }
    }
}

// Compares text, not pointers, since surfaceType is a string of its own and can also be set as a
// field. The result points into the static table and stays valid; null means that the text matches
// no row, as with the empty string, and callers must test for it.
const PlayerSoundManager::Surface* PlayerSoundManager::CurrentSurface() const {
    for (const Surface& surface : kSurfaces)
        if (surfaceType == surface.tag) return &surface;
    return nullptr;
}

// With surfaceType "Snow" this picks from footstepSoundsSnow and then spawns snowStepPrefab. The
// mark does not depend on the sound: an empty list plays nothing, yet LeaveMark still runs.
void PlayerSoundManager::PlayFootstepSound() {
    const Surface* surface = CurrentSurface();
    if (surface == nullptr) return;
    PlayRandomClip(*playerAudioSource, this->*(surface->footsteps), GetGame().GetRandom());
    LeaveMark(surface->mark);
}

// Works like a footstep but with one fixed clip, so there is no random draw. The mark is left on
// the same terms.
void PlayerSoundManager::PlayTouchDownSound() {
    const Surface* surface = CurrentSurface();
    if (surface == nullptr) return;
    PlayClip(this->*(surface->touchDown));
    LeaveMark(surface->mark);
}

void PlayerSoundManager::PlayJumpSound() {
    const Surface* surface = CurrentSurface();
    if (surface == nullptr) return;
    PlayClip(this->*(surface->jump));
    // Only the "Snow" row sets markOnJump. A take-off from "Ice" or "Rainy" therefore sounds but
    // leaves nothing, although steps and landings there do. The snow mark also needs canJump to be
    // still true when the event fires.
    if (surface->markOnJump) LeaveMark(surface->mark);
}

// Independent of surfaceType, so it is heard even before a zone has been entered.
void PlayerSoundManager::PlayPlayerFirstFallSound() { PlayClip(firstFallSound); }

void PlayerSoundManager::PlayStartPlayerFallImpactSound() { PlayClip(playerFallImpactSound); }

// The events count from 1 and the list from 0, so Sound1 to Sound3 play entries 0 to 2.
void PlayerSoundManager::PlayStartPlayerStandUp1Sound() { PlayStandUp(0); }

void PlayerSoundManager::PlayStartPlayerStandUp2Sound() { PlayStandUp(1); }

void PlayerSoundManager::PlayStartPlayerStandUp3Sound() { PlayStandUp(2); }

// A scene that gives fewer stand-up sounds than three leaves the missing ones silent.
void PlayerSoundManager::PlayStandUp(size_t entry) {
    if (entry < playerStandUpSounds.size()) PlayClip(playerStandUpSounds[entry]);
}

// Landings and one-off sounds replace what was playing without stopping it first.
void PlayerSoundManager::PlayClip(const AudioClip& clip) {
    AudioSource& source = *playerAudioSource;
    source.SetClip(clip);
    source.Play();
}

// Maps the table's mark to its spawn method. There is no default branch, so a new Mark value does
// nothing until it gets a case here.
void PlayerSoundManager::LeaveMark(Mark mark) {
    switch (mark) {
        case Mark::None: break;
        case Mark::WaterSplash: SpawnWaterSurfaceEffect(); break;
        case Mark::LavaSplash: SpawnLavaSurfaceEffect(); break;
        case Mark::SnowStep: SpawnSnowSurfaceEffect(); break;
        case Mark::Footprint: SpawnFootstepDecalEffect(); break;
    }
}

// The three effects start 2 units down and keep the rotation their template was given.
void PlayerSoundManager::SpawnWaterSurfaceEffect() { SpawnBelow(waterSplashPrefab, 2.0f, true); }

void PlayerSoundManager::SpawnLavaSurfaceEffect() { SpawnBelow(lavaSplashPrefab, 2.0f, true); }

void PlayerSoundManager::SpawnSnowSurfaceEffect() { SpawnBelow(snowStepPrefab, 2.0f, true); }

// The footprint sits higher than the splashes, 1.3 units down instead of 2, and is spawned
// unrotated whatever its template says.
void PlayerSoundManager::SpawnFootstepDecalEffect() { SpawnBelow(footstepDecal, 1.3f, false); }

// In the air nothing is left behind. The point is in his own space, so his scale applies.
void PlayerSoundManager::SpawnBelow(const Ref<SceneObject>& prefab, float depth, bool withTemplateRotation) {
    if (!playerController->canJump) return;
    const SceneObject& original = *prefab;
    // The offset runs along his own down axis, so it tilts with him. Upright with a scale of 1.5,
    // a depth of 2 ends 3 units below his position.
    const Vec3 point = GetTransform().TransformPoint(Vec3(0.0f, -depth, 0.0f));
    // The quaternion lists w first, so 1, 0, 0, 0 means no rotation.
    GetGame().Spawn(original, point, withTemplateRotation ? original.GetTransform().Rotation() : Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void FootDecal::Describe(TypeInfo<FootDecal>& t) { t.Operation("DestroyDecal", &FootDecal::DestroyDecal); }

// Passes the whole scene object and not just this component, so the visible footprint goes as
// well.
void FootDecal::DestroyDecal() { GetGame().Destroy(Object()); }

}  // namespace lumivar
