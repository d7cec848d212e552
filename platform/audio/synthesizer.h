#pragma once

#include "platform/audio/pcm.h"
#include "platform/audio/sound_recipe.h"

namespace lumivar {

// Renders a synthesized recipe into a mono Pcm of its Duration(), peak
// normalised to the recipe's `peak`. The same recipe always gives the same
// samples: its noise comes from its own seed and name, never from the game.
// A loop is made seamless: its last sample runs into its first, its steady
// layers crossfaded over the seam and its repeated events wrapped round it.
Pcm Synthesize(const SoundRecipe& recipe);

}  // namespace lumivar
