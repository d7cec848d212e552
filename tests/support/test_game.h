#pragma once

#include <string>

#include "platform/core/game.h"

namespace lumivar::testing {

// Headless frames at a fixed rate, as the runner steps them.
inline constexpr double kFrame = 1.0 / 60.0;

inline void RunFrames(Game& game, int frames, double delta = kFrame) {
    for (int i = 0; i < frames; ++i) game.RunFrame(delta);
}

// Runs frames until `seconds` of real time have passed.
inline void RunSeconds(Game& game, double seconds, double delta = kFrame) {
    const double end = game.GetTime().RealTime() + seconds - 1e-9;
    while (game.GetTime().RealTime() < end) game.RunFrame(delta);
}

// A game with its trace captured in memory.
class TestGame : public Game {
public:
    TestGame() { GetTrace().CaptureInMemory(); }
    const std::string& TraceText() { return GetTrace().Captured(); }
};

}  // namespace lumivar::testing
