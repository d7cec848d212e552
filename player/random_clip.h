#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"

namespace lumivar {

class AudioSource;
class Random;

// Stops `source` and plays one clip of `clips`, chosen uniformly among the
// entries the scene gave. The lists are scene data and may be shorter than
// the game expects, or empty: the pick stays inside the list, and an empty
// list plays nothing (the source keeps whatever it was playing).
void PlayRandomClip(AudioSource& source, const std::vector<AudioClip>& clips, Random& random);

}  // namespace lumivar
