#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// The fixed meaning of each music slot.
enum MusicSlot : int {
    kTitleThemeSlot = 0,
    kBackgroundLayerSlot = 1,
    kForestThemeSlot = 2,
    kLevel1MelodySlot = 3,
    kHellCreatureThemeSlot = 4,
    kLevel2LoopSlot = 5,
    kLevel3MelodySlot = 6,
    kSequence1Slot = 7,
    kSequence2Slot = 8,
    kSequence3Slot = 9,
    kFightStartSlot = 10,
    kFightLoopSlot = 11,
    kFightEndSlot = 12,
    kLevel4MelodySlot = 13,
    kFinalMelodySlot = 14,
    kMusicSlotCount = 15,
};

// Plays all the game's music through fifteen slots. Created with scene 0 and
// kept across every scene load; a copy created by a later load of scene 0
// destroys itself so lookups by the tag "MusicManager" find the survivor,
// whose slots play on without a break.
class MusicManager : public Behaviour {
public:
    static constexpr float kMenuTitleVolume = 0.47f;

    std::vector<Ref<AudioSource>> musicClips =
        std::vector<Ref<AudioSource>>(kMusicSlotCount);  // scene-set; each on its own object under this one

    // The surviving instance; empty until the first manager is created, and
    // again once it is destroyed (the end of a game).
    struct Statics {
        Ref<MusicManager> musicManagerInstance;
    };
    static Ref<MusicManager>& musicManagerInstance(Game& game) {
        return game.ClassValues<Statics>().musicManagerInstance;
    }

    static void Describe(TypeInfo<MusicManager>& t);

    void OnCreate() override;
    void OnDestroy() override;

    // The return to the menu: every slot silent, the title theme from its
    // beginning at 0.47. Running fades go on.
    void SetUpMusicForMenu();
    // Stops the title theme before another scene loads.
    void LoadNextLevel();

    // The source of a slot (a missing one throws MissingReference when used).
    const Ref<AudioSource>& Slot(int slot) const;
};

}  // namespace lumivar
