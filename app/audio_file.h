#pragma once

#include <ostream>
#include <string>

#include "platform/audio/wav_file.h"
#include "platform/core/engine_module.h"
#include "platform/core/game.h"

namespace lumivar {

// `--audio FILE.wav`: the game's mixed sound written frame by frame, each
// frame's share of samples as the frame ends, so the file is what a player
// would have heard of exactly these frames. Sound faults (a missing
// SoundFont, a clip without a recipe) are said once each on `err`; they
// never reach the debug log, so the trace is the same with or without it.
class AudioFile : public EngineModule {
public:
    // Opens the file and adds the game's AudioOutput feeding it; false with
    // `error` when the file cannot be written.
    static bool Attach(Game& game, const std::string& path, std::ostream& err, std::string& error);

    // Patches the header with the sizes; false with `error` when a write failed.
    bool Close(std::string& error) { return wav_.Close(error); }

private:
    WavWriter wav_;
};

}  // namespace lumivar
