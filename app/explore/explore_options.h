#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumivar {

// lumivar explore [--scene N] [--key K | --entry E] [--minutes M] [--seed S]
//                 [--seeds COUNT] [--jobs J] [--out DIR] [--content DIR]
struct ExploreCommand {
    int scene = 0;                // build index to start in (scenes 1 and 2 at --key)
    std::optional<int> key;       // the level key a scene 1 or 2 starts at
    std::optional<int> entry;     // a level-selection entry, chosen from scene 0's menu
    double minutes = 5.0;         // game time to explore per seed (unscaled, pauses included)
    uint64_t seed = 1;            // the first seed
    int seeds = 1;                // seeds seed, seed+1, ... each in a process of its own
    int jobs = 0;                 // processes at once; 0: as many as the machine has cores
    std::optional<std::string> outDir;      // summary.json and one recording per violation
    std::optional<std::string> contentDir;  // absent: the installed content
};

// The highest level key scenes 1 and 2 have, and the last level-selection entry.
inline constexpr int kMaxLevelKey = 5;
inline constexpr int kMaxLevelEntry = 23;

}  // namespace lumivar
