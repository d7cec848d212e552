#pragma once

#include <filesystem>

#include "platform/core/engine_module.h"
#include "platform/system/application.h"
#include "platform/system/display.h"
#include "platform/system/environment.h"
#include "platform/system/preference_store.h"

namespace lumivar {

class Game;

// The system around the game as one engine module: the preference store,
// the display model and the application's quit request. At the end of every
// frame it hands the store's changes to its writer thread (one atomic write
// for all the frame's changes, off the frame) and it writes the trace's
// `pref_write`, `cursor` and `quit` events.
class SystemModule : public EngineModule {
public:
    // Loads the store from `preferencePath` (empty: memory only); the system
    // language comes from `environment`.
    SystemModule(Game& game, std::filesystem::path preferencePath, const EnvironmentLookup& environment);

    PreferenceStore& Preferences() { return preferences_; }
    const PreferenceStore& Preferences() const { return preferences_; }
    Display& GetDisplay() { return display_; }
    const Display& GetDisplay() const { return display_; }
    Application& GetApplication() { return application_; }
    const Application& GetApplication() const { return application_; }

    void EndOfFrame(Game& game) override;

private:
    PreferenceStore preferences_;  // the save keys and settings
    Display display_;              // what the game asks of the screen
    Application application_;      // the quit request and its exit code
};

// The game's system module; throws std::logic_error when the game was set up
// without one (a wiring fault, not a scene fault).
SystemModule& System(Game& game);

}  // namespace lumivar
