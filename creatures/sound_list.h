#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace lumivar {

// Puts entry `index` of a scene-supplied sound list into `source` and plays
// it. An index past the list is a fault of the scene: one line in the debug
// log, naming `owner` and the list, and no sound.
void PlayListedSound(const Component& owner, AudioSource& source, const std::vector<AudioClip>& sounds,
                     size_t index, std::string_view listName);

}  // namespace lumivar
