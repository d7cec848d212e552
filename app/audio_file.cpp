#include "app/audio_file.h"

#include <memory>

#include "app/interface_sounds.h"

namespace lumivar {

bool AudioFile::Attach(Game& game, const std::string& path, std::ostream& err, std::string& error) {
    auto file = std::make_unique<AudioFile>();
    if (!file->wav_.Open(path, error)) return false;
    WavWriter* wav = &file->wav_;
    game.AddModule(std::move(file));

    AudioOutput::Options options;
    options.say = [&err](const std::string& line) { err << "lumivar: " << line << '\n'; };
    options.sink = [wav](std::span<const float> stereo) { wav->Write(stereo); };
    AddSoundOutput(game, std::move(options));
    return true;
}

}  // namespace lumivar
