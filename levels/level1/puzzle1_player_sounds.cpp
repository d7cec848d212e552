/*
 * Gives the character's animation events their sounds through a single audio source. The first
 * frame settles which source that is, and each audible event then hands its clip to one shared
 * helper.
 */
#include "levels/level1/puzzle1_player_sounds.h"

namespace lumivar {

void Puzzle1PlayerSounds::Describe(TypeInfo<Puzzle1PlayerSounds>& t) {
    t.Custom("landGrassSound", &Puzzle1PlayerSounds::landGrassSound, ParseAudioClip);
    t.Custom("firstStandUpSound", &Puzzle1PlayerSounds::firstStandUpSound, ParseAudioClip);
    t.Custom("secondStandUpSound", &Puzzle1PlayerSounds::secondStandUpSound, ParseAudioClip);
    t.Custom("thirdStandUpSound", &Puzzle1PlayerSounds::thirdStandUpSound, ParseAudioClip);
    t.Field("playerAudioSource", &Puzzle1PlayerSounds::playerAudioSource);
    t.Operation("Puzzle1LandSound", &Puzzle1PlayerSounds::Puzzle1LandSound);
    t.Operation("Puzzle1StandUpSoundOne", &Puzzle1PlayerSounds::Puzzle1StandUpSoundOne);
    t.Operation("Puzzle1StandUpSoundTwo", &Puzzle1PlayerSounds::Puzzle1StandUpSoundTwo);
    t.Operation("Puzzle1StandUpSoundThree", &Puzzle1PlayerSounds::Puzzle1StandUpSoundThree);
}

void Puzzle1PlayerSounds::OnFirstFrame() {
    // The object's own source replaces the reference set by the scene; when the object has none,
    // the scene's reference stays in use.
    if (AudioSource* source = GetComponent<AudioSource>()) playerAudioSource = source->SelfRef<AudioSource>();
}

void Puzzle1PlayerSounds::Puzzle1LandSound() { PlayOnCharacter(landGrassSound); }
void Puzzle1PlayerSounds::Puzzle1StandUpSoundOne() { PlayOnCharacter(firstStandUpSound); }
void Puzzle1PlayerSounds::Puzzle1StandUpSoundTwo() {}
void Puzzle1PlayerSounds::Puzzle1StandUpSoundThree() { PlayOnCharacter(thirdStandUpSound); }

// The clip has to go in before Play, or the source would start with the one left by the previous
// event.
void Puzzle1PlayerSounds::PlayOnCharacter(const AudioClip& clip) {
    playerAudioSource->SetClip(clip);
    playerAudioSource->Play();
}

}  // namespace lumivar
