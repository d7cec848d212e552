#pragma once

#include <string_view>

namespace lumivar::save_keys {

// The keys the game keeps in the preference store, compared exactly.
inline constexpr std::string_view kUnlockedCheckpoints = "UnlockedCheckpoints";  // furthest checkpoint + 2
inline constexpr std::string_view kContinue = "Continue";                        // checkpoint to continue from + 1
inline constexpr std::string_view kLevel2Checkpoint = "Level 2 Checkpoint";      // respawn point in Level 2
inline constexpr std::string_view kLevel3Checkpoint = "Level 3 Checkpoint";      // respawn point in Level 3
inline constexpr std::string_view kQuality = "Quality";
inline constexpr std::string_view kVolume = "Volume";
inline constexpr std::string_view kPostProcessing = "PostProcessing";
inline constexpr std::string_view kLanguageChoice = "Language Choice";

}  // namespace lumivar::save_keys
