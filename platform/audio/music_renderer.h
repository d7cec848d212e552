#pragma once

#include <string>
#include <vector>

#include "platform/audio/pcm.h"
#include "platform/audio/score.h"

namespace lumivar {

// The General MIDI SoundFonts Debian installs, best first.
std::vector<std::string> DefaultSoundFontPaths();
// The first of `candidates` that exists, or "".
std::string FindSoundFont(const std::vector<std::string>& candidates);

// Renders a score through FluidSynth, offline, into stereo Pcm: a fresh
// synthesizer per piece, fed its notes at exact sample times, so a piece
// sounds the same whenever and in whatever order it is rendered. A loop is
// exactly its bars long with the ring of its last notes folded over its
// start; a one-shot runs its bars and its tail. The level is set from the
// piece's loudness so that slot volumes mean the same in every piece.
// False with `error` when the SoundFont cannot be loaded.
bool RenderScore(const Score& score, const std::string& soundFont, Pcm& out, std::string& error);

}  // namespace lumivar
