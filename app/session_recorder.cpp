#include "app/session_recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/game.h"
#include "platform/input/input_system.h"
#include "platform/system/preference_store.h"
#include "platform/system/system_module.h"
#include "platform/ui/ui_system.h"

namespace lumivar {

bool SessionRecorder::Open(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        error = "--record " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    return true;
}

SessionRecorder::~SessionRecorder() {
    if (file_ != nullptr) std::fclose(file_);
}

// The lookup holds a shared pointer to the recorder, so the recorder must already be owned by one
// when this is called. Every read still goes to the wrapped environment; only the first read of a
// name is recorded, even when the variable is unset.
EnvironmentLookup SessionRecorder::Watch(EnvironmentLookup environment) {
    return [self = shared_from_this(), environment = std::move(environment)](std::string_view name) {
        std::optional<std::string> value = environment(name);
        if (std::find(self->watched_.begin(), self->watched_.end(), name) == self->watched_.end()) {
            self->watched_.emplace_back(name);
            const std::string line = RecordingEnvLine(name, value);
            if (self->started_)
                self->Write(line);
            else
                self->early_ += line;
        }
        return value;
    };
}

void SessionRecorder::WriteStart(Game& game, uint64_t seed, int scene, const std::optional<InputScript>& script) {
    Write(RecordingHeaderLine(seed, scene));
    const PreferenceStore& store = System(game).Preferences();
    for (const std::string& key : store.Keys()) {
        Recording::Pref pref{key};
        // A key keeps its type: an int reads back through GetInt, a float does not.
        pref.isInt = store.GetInt(key, 1) == store.GetInt(key, 2);
        // The two reads differ only in their fallback. A key holding the int 7 answers 7 twice and
        // counts as an int; one that GetInt can't read answers 1, then 2, and is taken as a float.
        if (pref.isInt)
            pref.intValue = store.GetInt(key);
        else
            pref.floatValue = store.GetFloat(key);
        Write(RecordingPrefLine(pref));
    }
    if (script) {
        Write(RecordingScriptLine(script->file));
        for (const ScriptAction& action : script->actions) Write(RecordingActionLine(action));
    }
    Write(early_);
    early_.clear();
    started_ = true;
    // Later sizes are compared with this one. Without a UI system it stays empty, and WriteFrame
    // then writes no size.
    if (const UiSystem* ui = game.FindModule<UiSystem>()) view_ = ui->ScreenSize();
}

void SessionRecorder::WriteFrame(const Game& game, const InputSystem& input) {
    const double seconds = game.GetTime().RealDeltaTime();
    std::string& lines = frameLines_;
    lines.clear();
    if (const UiSystem* ui = game.FindModule<UiSystem>()) {
        // Only a change is written: a replay starts at the same size.
        if (view_ && ui->ScreenSize() != *view_) {
            view_ = ui->ScreenSize();
            lines += RecordingViewLine(*view_);
        }
    }
    for (const InputSystem::Event& event : input.Queued()) lines += RecordingInputLine(event);

    if (lines.empty()) {
        if (idleFrames_ > 0 && (seconds != idleSeconds_ || idleFrames_ == kMaxFrameRepeat)) WriteIdleRun();
        if (idleFrames_ == 0) idleSeconds_ = seconds;
        ++idleFrames_;
        return;
    }
    WriteIdleRun();
    lines.insert(0, RecordingFrameLine(seconds));
    Write(lines);
    if (file_ != nullptr && std::fflush(file_) != 0) failed_ = true;
}

void SessionRecorder::WriteIdleRun() {
    if (idleFrames_ == 0) return;
    Write(RecordingFrameLine(idleSeconds_, idleFrames_));
    idleFrames_ = 0;
    if (file_ != nullptr && std::fflush(file_) != 0) failed_ = true;
}

void SessionRecorder::Write(const std::string& line) {
    if (file_ == nullptr || line.empty() || full_) return;
    // Past the limit no replay would read it: the recording ends on the frame before.
    if (bytes_ + line.size() > kMaxRecordingBytes) {
        full_ = true;
        return;
    }
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) failed_ = true;
    bytes_ += line.size();
}

bool SessionRecorder::Close(std::string& error) {
    if (file_ == nullptr) return !failed_ && !full_;
    WriteIdleRun();
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_)
        error = "--record " + path_ + ": the recording could not be written whole";
    else if (full_)
        error = "--record " + path_ + ": the recording reached " + std::to_string(kMaxRecordingBytes >> 20) +
                " MB and ends there; it replays up to that frame";
    return !failed_ && !full_;
}

}  // namespace lumivar
