#pragma once

#include <memory>
#include <optional>

#include "app/recording.h"
#include "platform/core/engine_module.h"
#include "platform/system/environment.h"

namespace lumivar {

class Game;
class InputSystem;

// Plays a recording back into a headless run (`--replay FILE`): each frame
// it feeds the input system what the recorded frame was fed, in the same
// order, and sizes the screen as the session's was. The run's loop takes
// the frames' seconds from UpcomingSeconds, so the replay steps exactly the
// recorded frames.
class ReplayFeeder : public EngineModule {
public:
    ReplayFeeder(std::shared_ptr<const Recording> recording, InputSystem& input)
        : recording_(std::move(recording)), input_(input) {}

    // The seconds of the next recorded frame; nullopt once every frame ran.
    std::optional<double> UpcomingSeconds() const;

    void LatchInput(Game& game) override;
    void SceneLoaded(Game&) override { refit_ = view_.has_value(); }

private:
    std::shared_ptr<const Recording> recording_;
    InputSystem& input_;
    size_t next_ = 0;            // the recorded frame this frame replays
    long long repeated_ = 0;     // of its repeats, those already run
    std::optional<Vec2> view_;   // the screen size the session had, once it changed
    bool refit_ = false;         // a loaded scene's cameras have not been sized yet
};

// The environment as the session read it: a variable it never read is unset.
EnvironmentLookup RecordedEnvironment(std::shared_ptr<const Recording> recording);

// The recorded store's values, set into the game's (memory-only) store.
void RestoreRecordedStore(Game& game, const Recording& recording);

}  // namespace lumivar
