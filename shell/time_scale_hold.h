#pragma once

#include "platform/core/game.h"

namespace lumivar {

// A slow motion that a behaviour owns. The game has one time scale, shared
// with other slow motions, so ending one must not undo what someone else set
// since: End restores 1 only while the scale (the one the game runs at once
// the pause lets go) is still the one this hold set. Under the pause the
// write only changes what the pause's release brings back, so the game never
// runs on behind the pause panel. An owner that goes away mid-wait
// (deactivated, or torn down by a scene load) calls Abandon, which does the
// same at once, so the rest of the game never runs slowed by a set piece
// that no longer exists.
class TimeScaleHold {
public:
    // Sets the game's time scale to `scale` and counts one more wait under way.
    void Begin(Game& game, float scale);
    // One wait is over: back to 1 if the scale is still ours.
    void End(Game& game);
    // The owner is going away with waits under way: back to 1 if the scale is still ours.
    void Abandon(Game& game);

    bool Holding() const { return pending_ > 0; }

private:
    bool StillOurs(const Game& game) const;

    float scale_ = 1.0f;  // the scale the last Begin set
    int pending_ = 0;     // waits begun and not yet ended
};

}  // namespace lumivar
