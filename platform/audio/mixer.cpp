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
    // Starting anew sounds at once at its level (a sound's attack is in its
    // samples); a source first met part-way starts where the model says.
    voice.gain = request.gain;
    voice.target = request.gain;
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
            if (voice.active && !voice.releasing && voice.source == request.source) {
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
            same->target = request.gain;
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
        if (voice.active && !voice.seen) voice.releasing = true;
}

void Mixer::Mix(float* stereo, size_t frames) {
    std::memset(stereo, 0, frames * 2 * sizeof(float));
    if (frames == 0) return;
    for (Voice& voice : voices_) {
        if (!voice.active) continue;
        if (voice.releasing) voice.target = 0.0f;
        const Pcm& pcm = *voice.pcm;
        const size_t length = pcm.Frames();
        const bool silent = voice.gain == 0.0f && voice.target == 0.0f;

        if (voice.paused && !voice.releasing) continue;
        const size_t ramp = voice.releasing ? std::min(frames, kReleaseFrames) : frames;
        const float step = (voice.target - voice.gain) / static_cast<float>(ramp);
        float gain = voice.gain;
        size_t position = voice.position;
        const int16_t* samples = pcm.samples.data();
        bool ended = false;
        if (silent) {  // heard by no one (a music slot at volume 0): only time passes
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
                if (i < ramp) gain += step;
                if (pcm.channels == 2) {
                    stereo[2 * i] += FromPcm16(samples[2 * position]) * gain;
                    stereo[2 * i + 1] += FromPcm16(samples[2 * position + 1]) * gain;
                } else {
                    const float s = FromPcm16(samples[position]) * gain;
                    stereo[2 * i] += s;
                    stereo[2 * i + 1] += s;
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
