/*
 * Slows or restores the game's shared time scale, taking the value last set as the mark of
 * ownership.
 */
#include "shell/time_scale_hold.h"

namespace lumivar {

void TimeScaleHold::Begin(Game& game, float scale) {
    scale_ = scale;
    ++pending_;
    game.SetTimeScale(scale);
}

bool TimeScaleHold::StillOurs(const Game& game) const { return game.UnheldTimeScale() == scale_; }

void TimeScaleHold::End(Game& game) {
    // An End that follows Abandon finds zero and must not go below it.
    if (pending_ > 0) --pending_;
    if (StillOurs(game)) game.SetTimeScale(1.0f);
}

void TimeScaleHold::Abandon(Game& game) {
    if (pending_ == 0) return;
    pending_ = 0;
    if (StillOurs(game)) game.SetTimeScale(1.0f);
}

}  // namespace lumivar
