#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "platform/audio/pcm.h"

namespace lumivar {

// Reads a RIFF WAVE file of 8-, 16-, 24- or 32-bit integer or 32-bit float
// samples, mono or stereo, into a Pcm at kSampleRate (other rates are
// resampled linearly, once). False with `error` naming the file and the
// fault; `out` is untouched then.
bool ReadWavFile(const std::string& path, Pcm& out, std::string& error);

// Writes 16-bit stereo PCM at kSampleRate as it comes, so a long run never
// holds its sound in memory. The header's sizes are written by Close (and
// by the destructor): the same samples always give the same bytes.
class WavWriter {
public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    bool Open(const std::string& path, std::string& error);
    // Interleaved stereo floats, clamped to [-1, 1].
    void Write(std::span<const float> stereo);
    // False with `error` when a write failed on the way.
    bool Close(std::string& error);

    bool IsOpen() const { return file_ != nullptr; }
    uint64_t FramesWritten() const { return frames_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    uint64_t frames_ = 0;
    bool failed_ = false;
};

}  // namespace lumivar
