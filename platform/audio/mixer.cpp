#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lumivar {

namespace {

constexpr size_t kReleaseFrames = 256;  // about 6 ms: a stop without a click

// Above this the mix is bent softly toward 1 instead of clipping: a crash
// over the music and the rain stays a crash, not a crackle. Below it the
// mix is exact, so levels and volumes keep their meaning.
constexpr float kKnee = 0.75f;

float SoftLimit(float x) {
    const float size = std::abs(x);
    if (size <= kKnee) return x;
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((size - kKnee) / (1.0f - kKnee));
    return x < 0.0f ? -bent : bent;
}

// Each ear's share: the ear away from the source hears less, the near one
// never more than the gain, so a sound in the middle is heard as before.
std::array<float, 2> EarGains(float gain, float pan) {
    return {gain * (1.0f - std::max(pan, 0.0f)), gain * (1.0f + std::min(pan, 0.0f))};
}

}  // namespace

void Mixer::Start(Voice& voice, const MixRequest& request) {
    voice.source = request.source;
    voice.startCount = request.startCount;
    voice.pcm = request.pcm;
    voice.loop = request.loop;
    voice.paused = request.paused;
    voice.releasing = false;
    voice.active = true;
    voice.seen = true;
    voice.triggered = false;
    // Starting anew sounds at once at its level (a sound's attack is in its
    // samples); a source first met part-way starts where the model says.
    voice.gain = EarGains(request.gain, request.pan);
    voice.target = voice.gain;
    const size_t frames = request.pcm->Frames();
    size_t position = static_cast<size_t>(std::max(0.0, std::floor(request.position * kSampleRate + 0.5)));
    if (position >= frames) position = voice.loop && frames > 0 ? position % frames : frames;
    voice.position = position;
}

void Mixer::Update(std::span<const MixRequest> requests) {
    for (Voice& voice : voices_) voice.seen = false;
    for (const MixRequest& request : requests) {
        Voice* same = nullptr;
        for (Voice& voice : voices_)
            if (voice.active && !voice.releasing && !voice.triggered && voice.source == request.source) {
                same = &voice;
                break;
            }
        const bool sounds = (request.playing || request.paused) && request.pcm != nullptr;
        if (same != nullptr && (!sounds || same->startCount != request.startCount || same->pcm != request.pcm)) {
            same->releasing = true;  // stopped, restarted or given another sound: the old one fades out
            same->seen = true;
            same = nullptr;
        }
        if (!sounds) continue;
        if (same != nullptr) {
            same->seen = true;
            same->target = EarGains(request.gain, request.pan);
            same->paused = request.paused;
            same->loop = request.loop;
            continue;
        }
        if (!request.playing) continue;  // paused before it was ever heard
        Voice* free = nullptr;
        for (Voice& voice : voices_)
            if (!voice.active) {
                free = &voice;
                break;
            }
        if (free == nullptr) continue;  // all voices busy: the newest sound is the one not heard
        Start(*free, request);
    }
    for (Voice& voice : voices_)
        if (voice.active && !voice.seen && !voice.triggered) voice.releasing = true;
}

bool Mixer::Trigger(const PcmRef& pcm, float gain) {
    if (pcm == nullptr || pcm->Frames() == 0) return false;
    for (Voice& voice : voices_) {
        if (voice.active) continue;
        MixRequest request;
        request.pcm = pcm;
        request.playing = true;
        request.gain = gain;
        Start(voice, request);
        voice.triggered = true;
        return true;
    }
    return false;
}

void Mixer::Mix(float* stereo, size_t frames) {
    std::memset(stereo, 0, frames * 2 * sizeof(float));
    if (frames == 0) return;
    for (Voice& voice : voices_) {
        if (!voice.active) continue;
        if (voice.releasing) voice.target = {0.0f, 0.0f};
        const Pcm& pcm = *voice.pcm;
        const size_t length = pcm.Frames();
        const bool silent = voice.gain == std::array<float, 2>{} && voice.target == std::array<float, 2>{};

        if (voice.paused && !voice.releasing) continue;
        const size_t ramp = voice.releasing ? std::min(frames, kReleaseFrames) : frames;
        const float stepLeft = (voice.target[0] - voice.gain[0]) / static_cast<float>(ramp);
        const float stepRight = (voice.target[1] - voice.gain[1]) / static_cast<float>(ramp);
        float left = voice.gain[0], right = voice.gain[1];
        size_t position = voice.position;
        const int16_t* samples = pcm.samples.data();
        bool ended = false;
        if (silent) {  // heard by no one (a sound turned all the way down): only time passes
            position += frames;
            if (position >= length) {
                if (voice.loop && length > 0) position %= length;
                else ended = true;
            }
        } else {
            for (size_t i = 0; i < frames; ++i) {
                if (position >= length) {
                    if (!voice.loop || length == 0) {
                        ended = true;
                        break;
                    }
                    position = 0;
                }
                if (i < ramp) {
                    left += stepLeft;
                    right += stepRight;
                }
                if (pcm.channels == 2) {
                    stereo[2 * i] += FromPcm16(samples[2 * position]) * left;
                    stereo[2 * i + 1] += FromPcm16(samples[2 * position + 1]) * right;
                } else {
                    const float s = FromPcm16(samples[position]);
                    stereo[2 * i] += s * left;
                    stereo[2 * i + 1] += s * right;
                }
                ++position;
            }
        }
        voice.position = position;
        voice.gain = voice.target;
        if (ended || voice.releasing) {
            voice.active = false;
            voice.pcm.reset();  // the bank keeps its own reference: nothing is freed here
        }
    }
    LimitOutput(stereo, frames);
}

void Mixer::LimitOutput(float* stereo, size_t frames) {
    for (size_t i = 0; i < frames * 2; ++i) stereo[i] = SoftLimit(stereo[i]);
}

int Mixer::SoundingVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

}  // namespace lumivar
