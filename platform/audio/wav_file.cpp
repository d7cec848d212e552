#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/json.h"

namespace lumivar {

namespace {

uint32_t ReadLe32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t ReadLe16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void PutLe32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutLe16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

// One sample of the data chunk as a float in [-1, 1].
float DecodeSample(const unsigned char* p, int bits, bool isFloat) {
    if (isFloat) {
        float value;
        std::memcpy(&value, p, 4);
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
        case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16: return static_cast<int16_t>(ReadLe16(p)) / 32768.0f;
        case 24: {
            const int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (uint32_t(p[2]) << 24)) >> 8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<int32_t>(ReadLe32(p))) / 2147483648.0f;
    }
}

}  // namespace

bool ReadWavFile(const std::string& path, Pcm& out, std::string& error) {
    std::string bytes;
    if (!ReadFile(path, bytes, error)) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    auto fail = [&](const std::string& why) {
        error = path + ": " + why;
        return false;
    };
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return fail("not a WAVE file");

    int channels = 0, bits = 0, rate = 0;
    bool isFloat = false;
    const unsigned char* samples = nullptr;
    size_t sampleBytes = 0;
    for (size_t at = 12; at + 8 <= size;) {
        const uint32_t chunkSize = ReadLe32(data + at + 4);
        const unsigned char* body = data + at + 8;
        const size_t available = std::min<size_t>(chunkSize, size - at - 8);
        if (std::memcmp(data + at, "fmt ", 4) == 0 && available >= 16) {
            const uint16_t format = ReadLe16(body);
            channels = ReadLe16(body + 2);
            rate = static_cast<int>(ReadLe32(body + 4));
            bits = ReadLe16(body + 14);
            const uint16_t tag = (format == 0xFFFE && available >= 26) ? ReadLe16(body + 24) : format;
            if (tag != 1 && tag != 3) return fail("only PCM and float samples are read");
            isFloat = tag == 3;
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            samples = body;
            sampleBytes = available;
        }
        at += 8 + static_cast<size_t>(chunkSize) + (chunkSize & 1);
    }
    if (channels < 1 || channels > 2) return fail("only mono and stereo files are read");
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return fail("unsupported sample size of " + std::to_string(bits) + " bits");
    if (rate < 1000 || rate > 384000) return fail("implausible sample rate " + std::to_string(rate));
    if (samples == nullptr) return fail("no data chunk");

    const size_t stride = static_cast<size_t>(bits / 8) * channels;
    const size_t frames = sampleBytes / stride;
    const double step = static_cast<double>(rate) / kSampleRate;
    const size_t outFrames = static_cast<size_t>(static_cast<double>(frames) / step);
    Pcm pcm;
    pcm.channels = channels;
    pcm.samples.resize(outFrames * channels);
    for (size_t i = 0; i < outFrames; ++i) {
        const double where = static_cast<double>(i) * step;
        const size_t a = static_cast<size_t>(where);
        const size_t b = std::min(a + 1, frames - 1);
        const float t = static_cast<float>(where - static_cast<double>(a));
        for (int c = 0; c < channels; ++c) {
            const float sa = DecodeSample(samples + a * stride + c * (bits / 8), bits, isFloat);
            const float sb = DecodeSample(samples + b * stride + c * (bits / 8), bits, isFloat);
            pcm.samples[i * channels + c] = ToPcm16(sa + (sb - sa) * t);
        }
    }
    out = std::move(pcm);
    return true;
}

WavWriter::~WavWriter() {
    std::string ignored;
    Close(ignored);
}

bool WavWriter::Open(const std::string& path, std::string& error) {
    std::string ignored;
    Close(ignored);
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    frames_ = 0;
    failed_ = false;
    const unsigned char header[44] = {};
    failed_ = std::fwrite(header, 1, sizeof header, file_) != sizeof header;  // sizes come at Close
    return true;
}

void WavWriter::Write(std::span<const float> stereo) {
    if (file_ == nullptr || failed_) return;
    unsigned char buffer[4096];
    size_t used = 0;
    for (float sample : stereo) {
        PutLe16(buffer + used, static_cast<uint16_t>(ToPcm16(sample)));
        used += 2;
        if (used == sizeof buffer) {
            failed_ |= std::fwrite(buffer, 1, used, file_) != used;
            used = 0;
        }
    }
    if (used > 0) failed_ |= std::fwrite(buffer, 1, used, file_) != used;
    frames_ += stereo.size() / 2;
}

bool WavWriter::Close(std::string& error) {
    if (file_ == nullptr) return true;
    const uint64_t dataBytes = frames_ * 4;
    unsigned char header[44];
    std::memcpy(header, "RIFF", 4);
    PutLe32(header + 4, static_cast<uint32_t>(std::min<uint64_t>(36 + dataBytes, 0xFFFFFFFFu)));
    std::memcpy(header + 8, "WAVEfmt ", 8);
    PutLe32(header + 16, 16);
    PutLe16(header + 20, 1);  // PCM
    PutLe16(header + 22, 2);
    PutLe32(header + 24, kSampleRate);
    PutLe32(header + 28, kSampleRate * 4);
    PutLe16(header + 32, 4);
    PutLe16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    PutLe32(header + 40, static_cast<uint32_t>(std::min<uint64_t>(dataBytes, 0xFFFFFFFFu)));
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(header, 1, sizeof header, file_) != sizeof header)
        failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_) {
        error = "writing " + path_ + " failed";
        return false;
    }
    return true;
}

}  // namespace lumivar
