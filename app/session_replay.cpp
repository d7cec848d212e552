#include "app/session_replay.h"

#include "app/desktop/renderer.h"
#include "platform/core/game.h"
#include "platform/input/input_system.h"
#include "platform/system/system_module.h"

namespace lumivar {

std::optional<double> ReplayFeeder::UpcomingSeconds() const {
    if (next_ >= recording_->frames.size()) return std::nullopt;
    return recording_->frames[next_].seconds;
}

void ReplayFeeder::LatchInput(Game& game) {
    if (next_ >= recording_->frames.size()) return;
    const Recording::Frame& frame = recording_->frames[next_];
    if (++repeated_ >= frame.repeat) {
        ++next_;
        repeated_ = 0;
    }
    if (frame.view) {
        view_ = frame.view;
        refit_ = true;
    }
    // The window sizes every camera before each frame; cameras a scene load
    // brought in get the size here, before anything projects through them.
    if (refit_) {
        FitViewToTarget(game, static_cast<int>(view_->x), static_cast<int>(view_->y));
        refit_ = false;
    }
    for (size_t i = 0; i < frame.inputCount; ++i) input_.Feed(recording_->inputs[frame.firstInput + i]);
}

EnvironmentLookup RecordedEnvironment(std::shared_ptr<const Recording> recording) {
    return [recording = std::move(recording)](std::string_view name) -> std::optional<std::string> {
        for (const Recording::Env& env : recording->environment)
            if (env.name == name) return env.value;
        return std::nullopt;
    };
}

void RestoreRecordedStore(Game& game, const Recording& recording) {
    PreferenceStore& store = System(game).Preferences();
    for (const Recording::Pref& pref : recording.prefs) {
        if (pref.isInt)
            store.SetInt(pref.key, pref.intValue);
        else
            store.SetFloat(pref.key, pref.floatValue);
    }
}

}  // namespace lumivar
