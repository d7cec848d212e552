/*
 * Draws one clip at random and starts it on the given source.
 */
#include "player/random_clip.h"

#include "platform/audio/audio_source.h"
#include "platform/core/random.h"

namespace lumivar {

void PlayRandomClip(AudioSource& source, const std::vector<AudioClip>& clips, Random& random) {
    if (clips.empty()) return;
    // The upper bound is exclusive: five clips give 0 to 4.
    const int index = random.Range(0, static_cast<int>(clips.size()));
    source.Stop();
    source.SetClip(clips[static_cast<size_t>(index)]);
    source.Play();
}

}  // namespace lumivar
