#include "platform/audio/sound_recipe.h"

#include <algorithm>

namespace lumivar {

float SoundLayer::Duration() const {
    const float one = delay + attack + sustain + decay;
    return one + static_cast<float>(std::max(repeat, 1) - 1) * every * (1.0f + jitter);
}

float SoundRecipe::Duration() const {
    if (loop) return length;
    float longest = 0.0f;
    for (const SoundLayer& layer : layers) longest = std::max(longest, layer.Duration());
    return longest;
}

}  // namespace lumivar
