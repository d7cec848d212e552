#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/recording.h"
#include "platform/core/engine_module.h"
#include "platform/system/environment.h"

namespace lumivar {

class Game;
class InputSystem;

// Writes a session as it is played (`--record FILE`; the format is in
// recording.h): the header and the store as the session found it, then for
// each frame its unscaled seconds, the screen size when it changed and
// everything fed to the input system before its latch, wherever it came
// from (the window's devices, the input script's keys). The script's widget
// and tap lines are kept whole, since they act on the scene, not on input.
//
// Every frame is flushed as it is written: a session that ends in a crash
// is the one most worth replaying. Idle frames (fed nothing, the screen
// unchanged) of equal seconds are held back and written as one line with a
// repeat count, so a headless session idling at the menu stays small; a
// crash loses at most kMaxFrameRepeat of them. The file never grows past
// kMaxRecordingBytes: the recording then ends at the last whole frame, and
// Close says so.
class SessionRecorder : public std::enable_shared_from_this<SessionRecorder> {
public:
    // False with `error` when the file cannot be created.
    bool Open(const std::string& path, std::string& error);
    ~SessionRecorder();

    // Answers as `environment` does and writes each variable the first time
    // the game reads it. The lookup keeps the recorder alive.
    EnvironmentLookup Watch(EnvironmentLookup environment);
    // Once the game is built and before its first frame (and before the
    // window fits the screen to itself, so that its size is written too).
    void WriteStart(Game& game, uint64_t seed, int scene, const std::optional<InputScript>& script);
    // In phase 1, just before the input system latches.
    void WriteFrame(const Game& game, const InputSystem& input);
    // False with `error` when anything could not be written.
    bool Close(std::string& error);

private:
    void Write(const std::string& line);
    void WriteIdleRun();

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string early_;          // environment lines read before the header could be written
    bool started_ = false;
    bool failed_ = false;
    std::vector<std::string> watched_;  // variables already written
    std::optional<Vec2> view_;   // the screen size last written
    double idleSeconds_ = 0.0;   // the seconds of the idle frames held back
    long long idleFrames_ = 0;   // how many are held back
    size_t bytes_ = 0;           // written so far
    bool full_ = false;          // the next frame would have passed kMaxRecordingBytes
    std::string frameLines_;     // reused for each frame's lines
};

// The engine module that hands each frame to the recorder.
class RecordingTap : public EngineModule {
public:
    RecordingTap(std::shared_ptr<SessionRecorder> recorder, const InputSystem& input)
        : recorder_(std::move(recorder)), input_(input) {}
    void LatchInput(Game& game) override { recorder_->WriteFrame(game, input_); }
    bool Close(std::string& error) { return recorder_->Close(error); }

private:
    std::shared_ptr<SessionRecorder> recorder_;
    const InputSystem& input_;
};

}  // namespace lumivar
