#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/sound_recipe.h"

namespace lumivar {

// The sound bank's recipe files, content/sounds/*.json: one object
// "sounds" whose keys are clip names, each a recipe of one of three kinds:
//
// {"sounds": {
//   "step wood 1": {"peak": 0.5, "layers": [
//       {"source": "noise", "attack": 0.001, "decay": 0.06, "lowpass": 2500, "highpass": 300},
//       {"source": "sine", "pitch": 180, "slide": -3, "decay": 0.09, "volume": 0.8}]},
//   "step wood 2": {"like": "step wood 1", "seed": 2, "pitch": 1.06},
//   "rain":        {"loop": true, "length": 6, "layers": [{"source": "pink", "lowpass": 6000}]},
//   "village bell": {"file": "sounds/recordings/bell.wav"},
//   "title theme":  {"score": "music/title_theme.json"}
// }}
//
// A layer's keys are SoundLayer's fields by name ("source" is one of sine,
// square, saw, triangle, noise, pink, brown, crackle). "like" copies a
// recipe written above it in the same file; its "pitch" then scales every
// layer's pitch and "seed" picks other noise, so variants of one step are a
// line each. Names are unique across all files.
using SoundRecipes = std::map<std::string, SoundRecipe, std::less<>>;

// Reads one recipe file into `recipes`. Every fault is added to `errors`
// as "file:line: sound 'name': field 'x': what is wrong"; a file with any
// fault adds none of its recipes.
bool ReadSoundRecipeFile(const std::string& path, SoundRecipes& recipes, std::vector<std::string>& errors);

// Every *.json under <contentRoot>/sounds, in name order. A missing folder
// is a fault: a game without its bank would be silent without saying why.
bool ReadSoundRecipes(const std::string& contentRoot, SoundRecipes& recipes, std::vector<std::string>& errors);

}  // namespace lumivar
