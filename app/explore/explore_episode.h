#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/explore/explore_summary.h"

namespace lumivar {

// Where an episode starts, as a player gets there.
struct ExploreStart {
    int scene = 0;              // scene 0 starts a new game from the menu's Start
    std::optional<int> key;     // scenes 1 and 2: the level key in the store
    std::optional<int> entry;   // the menu's level selection, every entry unlocked
    std::string contentRoot;    // empty: the shipped content
};

// The scene an entry of the level selection plays in.
int SceneOfEntry(int entry);

// One episode: a fresh game from `start`, played by the curious player for
// at most `seconds` of unscaled time or until the level is finished (play
// moves on to another scene), with the rules checked on every frame. With a
// `recording` path the session is recorded there as it is played, and each
// violation gets a copy cut a little after its frame, named in its `record`
// (in the same folder, "violation-<seed>-<n>.rec", n counting `firstViolation` on).
ExploreSummary RunExploreEpisode(const ExploreStart& start, uint64_t seed, double seconds,
                                 const std::optional<std::string>& recording, int firstViolation);

// How long after a violation its recording runs on, in frames.
inline constexpr long long kRecordAfterViolation = 120;

}  // namespace lumivar
