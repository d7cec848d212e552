#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/explore/explore_rules.h"

namespace lumivar {

// A place visited: a square of kCellSize units of one scene.
using VisitedCell = std::tuple<int, int, int>;  // scene, column, row
inline constexpr float kCellSize = 2.0f;
VisitedCell CellAt(int scene, Vec2 position);

// A violation as a run reports it: with its seed and the recording that replays it.
struct ReportedViolation {
    Violation violation;
    uint64_t seed = 0;
};

// What a run of the explorer found, for one seed or many.
//
// summary.json in the --out folder:
//   {"explored_minutes": 12.5, "episodes": 3, "levels_finished": 1, "places_visited": 340,
//    "set_pieces_entered": {"Light_Butterfly_2": 3},
//    "deaths": {"darkness": 4, "Boar": 1},
//    "violations": [{"rule": "stuck", "what": "...", "seed": 3, "scene": 0, "time": 123.4,
//                    "position": [10.5, 2.0], "record": "violation-3-1.rec"}],
//    "cell_size": 2, "visited": [[0, 5, 1], ...]}          scene, column, row
struct ExploreSummary {
    double exploredSeconds = 0.0;
    int episodes = 0;
    int levelsFinished = 0;
    std::set<VisitedCell> visited;
    std::map<std::string, int> entered;  // required triggers by name
    std::map<std::string, int> deaths;   // by cause
    std::vector<ReportedViolation> violations;

    void Add(const ExploreSummary& other);
    std::string ToJson() const;
    // The text printed at the end of a run.
    std::string Describe() const;
};

// Reads what ToJson wrote; false with `error` ("file:line: what").
bool ReadExploreSummary(const std::string& path, ExploreSummary& out, std::string& error);

}  // namespace lumivar
