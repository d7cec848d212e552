/*
 * Puts one clip of a caller's list into a source and plays it, once the index has been checked.
 */
#include "creatures/sound_list.h"

#include <string>

#include "platform/core/game.h"

namespace lumivar {

void PlayListedSound(const Component& owner, AudioSource& source, const std::vector<AudioClip>& sounds,
                     size_t index, std::string_view listName) {
    // The index is unsigned, so a negative int passed in arrives as a huge value and stops here
    // too.
    if (index >= sounds.size()) {
        owner.GetGame().Log().Write(owner.Label() + ": " + std::string(listName) + " has no entry " +
                                    std::to_string(index) + " (" + std::to_string(sounds.size()) + " given)");
        return;
    }
    source.SetClip(sounds[index]);
    source.Play();
}

}  // namespace lumivar
