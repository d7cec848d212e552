/*
 * Keeps one music manager per game alive across scene loads and reaches its audio sources by slot
 * number. Creation either claims the per-game instance or discards the new object, and destruction
 * gives the claim up. The menu reset and the title stop both go through Slot, which checks the
 * range before it indexes.
 */
#include "shell/music_manager.h"

#include <string>

namespace lumivar {

void MusicManager::Describe(TypeInfo<MusicManager>& t) {
    t.Field("musicClips", &MusicManager::musicClips);
    t.Operation("SetUpMusicForMenu", &MusicManager::SetUpMusicForMenu);
    t.Operation("LoadNextLevel", &MusicManager::LoadNextLevel);
}

void MusicManager::OnCreate() {
    if (!musicManagerInstance(GetGame())) {
        GetGame().KeepAcrossLoads(Object());
        musicManagerInstance(GetGame()) = SelfRef<MusicManager>();
        return;
    }
    // Scene 0 was loaded again. Deactivated first so the copy's slots never
    // start and no lookup by tag finds it before the end of the frame.
    Object().SetActive(false);
    GetGame().Destroy(Object());
}

void MusicManager::OnDestroy() {
    // A discarded copy must not clear the survivor's entry, hence the identity test.
    if (musicManagerInstance(GetGame()).Get() == this) musicManagerInstance(GetGame()).Reset();
}

const Ref<AudioSource>& MusicManager::Slot(int slot) const {
    // With the default fifteen slots, 0 to 14 pass while -1 and 15 throw.
    if (slot < 0 || static_cast<size_t>(slot) >= musicClips.size())
        throw MissingReference("no music slot " + std::to_string(slot));
    return musicClips[static_cast<size_t>(slot)];
}

void MusicManager::SetUpMusicForMenu() {
    // Only the volume changes here: a slot that is playing goes on silently.
    for (int slot = 0; slot < static_cast<int>(musicClips.size()); ++slot) Slot(slot)->SetVolume(0.0f);

    const Ref<AudioSource>& title = Slot(kTitleThemeSlot);
    title->Stop();
    title->Play();
    title->SetVolume(kMenuTitleVolume);

    Slot(kBackgroundLayerSlot)->SetVolume(0.0f);
    Slot(kForestThemeSlot)->SetVolume(0.0f);
}

void MusicManager::LoadNextLevel() { Slot(kTitleThemeSlot)->Stop(); }

}  // namespace lumivar
