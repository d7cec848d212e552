#include "platform/audio/synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/audio/biquad_filter.h"
#include "platform/audio/lanes.h"

namespace lumivar {

namespace {

constexpr float kDt = 1.0f / kSampleRate;
constexpr int kFilterUpdate = 32;  // samples between recomputed filter coefficients during a sweep
constexpr int kBlock = 256;        // a layer is made this many samples at a time: a multiple of the above and of 4

// splitmix64: a tiny, well-mixed source that depends on nothing but its seed.
struct SynthRandom {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }  // [0, 1)
    float Signed() { return Unit() * 2.0f - 1.0f; }                                   // [-1, 1)
};

uint64_t HashName(const std::string& name) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// The fraction of a phase that is not negative.
inline float Wrap(float phase) { return phase - static_cast<float>(static_cast<int>(phase)); }

// Sine of a phase in [0, 1), to within about 0.1%: cheaper than std::sin per sample.
inline float FastSine(float phase) {
    const float x = phase < 0.5f ? phase * 4.0f - 1.0f : 3.0f - phase * 4.0f;  // triangle in [-1, 1]
    // odd polynomial through the sine's quarter wave
    const float x2 = x * x;
    return -x * (1.5707963f + x2 * (-0.6459640f + x2 * (0.0796926f - x2 * 0.0046817f)));
}

// The band-limiting correction of a step at the wrap of the phase (polyBLEP),
// so saws and squares stay clean at high pitch. Written without branches,
// so a block of samples runs as one vector loop.
// `inverse` is 1 / dt.
inline float PolyBlep(float t, float dt, float inverse) {
    const float rising = t * inverse;
    const float falling = (t - 1.0f) * inverse;
    const float after = rising + rising - rising * rising - 1.0f;
    const float before = falling * falling + falling + falling + 1.0f;
    return t < dt ? after : (t > 1.0f - dt ? before : 0.0f);
}

// A cutoff swept exponentially from `from` to `to` across `length` seconds.
float SweptCutoff(float from, float to, float t, float length) {
    if (to < 0.0f || length <= 0.0f || to == from) return from;
    const float share = std::clamp(t / length, 0.0f, 1.0f);
    return from * std::pow(to / from, share);
}

// The first sample index from `from` on at which `before` no longer holds
// (it holds on a prefix of the indices), starting the search near `guess`.
template <typename Before>
long FirstNotBefore(long from, double guess, Before before) {
    long i = std::max(from, static_cast<long>(guess) - 2);
    while (i > from && !before(i - 1)) --i;
    while (before(i)) ++i;
    return i;
}

// One sounding of a layer, made a block at a time. Its state carries from
// block to block, so the blocks join as one sound.
class LayerVoice {
public:
    LayerVoice(const SoundLayer& layer, SynthRandom& random, long count, bool endless)
        : layer_(layer), random_(random), count_(count), endless_(endless) {
        const int oscillators = 1 + static_cast<int>(layer.detune.size());
        for (int o = 0; o < oscillators; ++o) {
            ratio_[o] = o == 0 ? 1.0f : std::exp2(layer.detune[o - 1] / 1200.0f);
            phase_[o] = o == 0 ? 0.0f : random.Unit();
        }
        oscillators_ = oscillators;
        pitched_ = layer.source < Waveform::Noise || (layer.source != Waveform::Crackle && layer.pitch > 0.0f);
        slid_ = layer.pitch;
        const double slideStep = std::exp2(static_cast<double>(layer.slide) * kDt);
        double power = 1.0;
        for (int i = 0; i < kBlock; ++i, power *= slideStep) slidePower_[i] = static_cast<float>(power);
        blockSlide_ = power;
        if (layer.lowpass > 0.0f) lowpass_.Set(false, layer.lowpass, layer.resonance);
        if (layer.highpass > 0.0f) highpass_.Set(true, layer.highpass, layer.resonance);

        // Where the envelope's stages end, as sample indices.
        const float attack = layer.attack, sustain = layer.sustain, decay = layer.decay;
        auto at = [](long i) { return static_cast<float>(i) * kDt; };
        attackEnd_ = FirstNotBefore(0, attack * kSampleRate, [&](long i) { return at(i) < attack; });
        sustainEnd_ = FirstNotBefore(attackEnd_, (attack + sustain) * kSampleRate,
                                     [&](long i) { return at(i) - attack < sustain; });
        decayEnd_ = FirstNotBefore(sustainEnd_, (attack + sustain + decay) * kSampleRate,
                                   [&](long i) { return at(i) - attack - sustain < decay; });
    }

    // The next `n` samples of the sounding (n <= kBlock), from sample `begin`.
    void Render(long begin, int n, float* x) {
        const int padded = (n + 3) & ~3;
        if (pitched_) Pitch(n);
        Source(n, x);
        std::fill(x + n, x + padded, 0.0f);
        Filter(begin, padded, x);
        if (layer_.tremoloDepth > 0.0f) Tremolo(n, x);
        Envelope(begin, n, x);
    }

private:
    // Cycles a sample, step_[0 .. n), and the phase each sample starts at
    // before the oscillator's own offset, run_[0 .. n]: the pitch slides by a
    // factor a sample, the vibrato moves it every few samples.
    void Pitch(int n) {
        const float start = static_cast<float>(slid_);
        for (int chunk = 0; chunk < n; chunk += kFilterUpdate) {
            if (layer_.vibratoDepth != 0.0f) {
                vibrato_ = std::exp2(layer_.vibratoDepth / 12.0f * FastSine(vibratoPhase_));
                vibratoPhase_ = Wrap(vibratoPhase_ + layer_.vibratoRate * kDt * kFilterUpdate);
            }
            const int end = std::min(n, chunk + kFilterUpdate);
            for (int i = chunk; i < end; ++i)
                step_[i] = std::clamp(start * slidePower_[i] * vibrato_, 0.0f, kSampleRate * 0.45f) * kDt;
        }
        if (layer_.source == Waveform::Square || layer_.source == Waveform::Saw)
            for (int i = 0; i < n; ++i) inverseStep_[i] = 1.0f / std::max(step_[i], 1e-9f);
        slid_ *= blockSlide_;
        // Four at a time: the sums within a four wait only on each other.
        float carry = 0.0f;
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            const float s1 = step_[i], s2 = s1 + step_[i + 1], s3 = s2 + step_[i + 2], s4 = s3 + step_[i + 3];
            run_[i] = carry;
            run_[i + 1] = carry + s1;
            run_[i + 2] = carry + s2;
            run_[i + 3] = carry + s3;
            carry += s4;
        }
        for (; i < n; ++i) {
            run_[i] = carry;
            carry += step_[i];
        }
        run_[n] = carry;
    }

    void Source(int n, float* x) {
        switch (layer_.source) {
            case Waveform::Noise:
            case Waveform::Pink:
            case Waveform::Brown:
                if (pitched_) HeldNoise(n, x);
                else if (layer_.source == Waveform::Noise) for (int i = 0; i < n; ++i) x[i] = random_.Signed();
                else if (layer_.source == Waveform::Pink) for (int i = 0; i < n; ++i) x[i] = Pink(random_.Signed());
                else for (int i = 0; i < n; ++i) x[i] = Brown(random_.Signed());
                return;
            case Waveform::Crackle: {
                const float chance = layer_.density * kDt;
                for (int i = 0; i < n; ++i) {
                    if (random_.Unit() < chance)
                        click_ = (0.3f + 0.7f * random_.Unit()) * (random_.Unit() < 0.5f ? -1.0f : 1.0f);
                    x[i] = click_;
                    click_ *= 0.93f;  // each click dies within about a millisecond
                }
                return;
            }
            default: break;
        }
        std::fill(x, x + n, 0.0f);
        const float share = 1.0f / static_cast<float>(oscillators_);
        for (int o = 0; o < oscillators_; ++o) {
            const float ratio = ratio_[o], perRatio = 1.0f / ratio, offset = phase_[o];
            switch (layer_.source) {
                case Waveform::Square: {
                    const float duty = layer_.duty;
                    for (int i = 0; i < n; ++i) {
                        const float p = Wrap(offset + run_[i] * ratio), step = step_[i] * ratio;
                        const float inverse = inverseStep_[i] * perRatio;
                        const float fall = Wrap(p + 1.0f - duty);  // the phase of the falling edge
                        x[i] += share * ((p < duty ? 1.0f : -1.0f) + PolyBlep(p, step, inverse) - PolyBlep(fall, step, inverse));
                    }
                    break;
                }
                case Waveform::Saw:
                    for (int i = 0; i < n; ++i) {
                        const float p = Wrap(offset + run_[i] * ratio);
                        x[i] += share * (2.0f * p - 1.0f - PolyBlep(p, step_[i] * ratio, inverseStep_[i] * perRatio));
                    }
                    break;
                case Waveform::Triangle:
                    for (int i = 0; i < n; ++i) {
                        const float p = Wrap(offset + run_[i] * ratio);
                        x[i] += share * (p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p);
                    }
                    break;
                default:
                    for (int i = 0; i < n; ++i) x[i] += share * FastSine(Wrap(offset + run_[i] * ratio));
                    break;
            }
            phase_[o] = Wrap(offset + run_[n] * ratio);
        }
    }

    float Pink(float white) {  // Paul Kellet's filter
        pink_[0] = 0.99886f * pink_[0] + white * 0.0555179f;
        pink_[1] = 0.99332f * pink_[1] + white * 0.0750759f;
        pink_[2] = 0.96900f * pink_[2] + white * 0.1538520f;
        pink_[3] = 0.86650f * pink_[3] + white * 0.3104856f;
        pink_[4] = 0.55000f * pink_[4] + white * 0.5329522f;
        pink_[5] = -0.7616f * pink_[5] - white * 0.0168980f;
        const float out = (pink_[0] + pink_[1] + pink_[2] + pink_[3] + pink_[4] + pink_[5] + pink_[6] + white * 0.5362f) * 0.11f;
        pink_[6] = white * 0.115926f;
        return out;
    }
    float Brown(float white) {
        brown_ = (brown_ + 0.02f * white) * 0.998f;
        return brown_ * 3.5f;
    }

    // Noise with a pitch holds each value for a period of it.
    void HeldNoise(int n, float* x) {
        for (int i = 0; i < n; ++i) {
            holdPhase_ += step_[i];
            if (step_[i] > 0.0f && holdPhase_ < 1.0f) {
                x[i] = held_;
                continue;
            }
            if (holdPhase_ >= 1.0f) holdPhase_ -= 1.0f;
            const float white = random_.Signed();
            held_ = layer_.source == Waveform::Noise ? white : layer_.source == Waveform::Pink ? Pink(white) : Brown(white);
            x[i] = held_;
        }
    }

    void Filter(long begin, int n, float* x) {
        const bool lowpass = layer_.lowpass > 0.0f, highpass = layer_.highpass > 0.0f;
        if (!lowpass && !highpass) return;
        const bool lowSweeps = lowpass && layer_.lowpassEnd >= 0.0f && layer_.lowpassEnd != layer_.lowpass;
        const bool highSweeps = highpass && layer_.highpassEnd >= 0.0f && layer_.highpassEnd != layer_.highpass;
        if (!lowSweeps && !highSweeps) {
            if (lowpass) lowpass_.Run(x, n);
            if (highpass) highpass_.Run(x, n);
            return;
        }
        const float span = static_cast<float>(count_) * kDt;
        for (int chunk = 0; chunk < n; chunk += kFilterUpdate) {
            const int size = std::min(n - chunk, kFilterUpdate);
            const float t = static_cast<float>(begin + chunk) * kDt;
            if (lowSweeps && begin + chunk > 0)
                lowpass_.Set(false, SweptCutoff(layer_.lowpass, layer_.lowpassEnd, t, span), layer_.resonance);
            if (highSweeps && begin + chunk > 0)
                highpass_.Set(true, SweptCutoff(layer_.highpass, layer_.highpassEnd, t, span), layer_.resonance);
            if (lowpass) lowpass_.Run(x + chunk, size);
            if (highpass) highpass_.Run(x + chunk, size);
        }
    }

    void Tremolo(int n, float* x) {
        const float step = layer_.tremoloRate * kDt, depth = layer_.tremoloDepth;
        const float start = tremoloPhase_;
        for (int i = 0; i < n; ++i)
            x[i] *= 1.0f - depth * (0.5f + 0.5f * FastSine(Wrap(start + step * static_cast<float>(i))));
        tremoloPhase_ = Wrap(start + step * static_cast<float>(n));
    }

    // The envelope at each sample: a rise, a hold with its punch fading,
    // then a fall quick at first and a tail (struck things ring out so); an
    // endless sounding (a loop's bed) holds at full after its rise.
    void Envelope(long begin, int n, float* x) const {
        // Sample indices as int and as float: loops of them run as vector code.
        const int first = static_cast<int>(begin), end = first + n;
        const float attack = layer_.attack, sustain = layer_.sustain, decay = layer_.decay, punch = layer_.punch;
        float* at = x - first;
        int i = first;
        for (const int stop = std::min<int>(end, attackEnd_); i < stop; ++i)
            at[i] *= static_cast<float>(i) * kDt / attack;
        if (endless_) return;
        for (const int stop = std::min<int>(end, sustainEnd_); i < stop; ++i)
            at[i] *= 1.0f + punch * (1.0f - (static_cast<float>(i) * kDt - attack) / sustain);
        for (const int stop = std::min<int>(end, decayEnd_); i < stop; ++i) {
            const float left = 1.0f - (static_cast<float>(i) * kDt - attack - sustain) / decay;
            at[i] *= left * left;
        }
        for (; i < end; ++i) at[i] = 0.0f;
    }

    const SoundLayer& layer_;
    SynthRandom& random_;
    const long count_;
    const bool endless_;
    bool pitched_ = false;

    int oscillators_ = 1;
    std::array<float, 9> ratio_{}, phase_{};
    double slid_ = 0.0, blockSlide_ = 1.0;
    float slidePower_[kBlock];
    float vibrato_ = 1.0f, vibratoPhase_ = 0.0f;
    float step_[kBlock];
    float inverseStep_[kBlock];  // saws and squares: samples a cycle
    float run_[kBlock + 1];

    float held_ = 0.0f, holdPhase_ = 1.0f, brown_ = 0.0f, click_ = 0.0f;
    float pink_[7] = {};
    BiquadFilter lowpass_, highpass_;
    float tremoloPhase_ = 0.0f;
    long attackEnd_ = 0, sustainEnd_ = 0, decayEnd_ = 0;
};

void Accumulate(const float* from, int n, float level, float* into) {
    for (int i = 0; i < n; ++i) into[i] += from[i] * level;
}

// The loudest sample's distance from zero.
float Loudest(const float* x, long n) {
    Lanes most = {};
    long i = 0;
    for (; i + 4 <= n; i += 4) {
        Lanes four;
        std::memcpy(&four, x + i, sizeof four);
        four = four < 0.0f ? -four : four;
        most = four > most ? four : most;
    }
    float loudest = std::max(std::max(most[0], most[1]), std::max(most[2], most[3]));
    for (; i < n; ++i) loudest = std::max(loudest, std::abs(x[i]));
    return loudest;
}

// Adds one sounding of `layer` into out[start ...), `count` samples long at
// most, wrapping at out.size() when `wrap` (a loop's repeated events).
void RenderOnce(const SoundLayer& layer, float level, SynthRandom& random, std::vector<float>& out, long start,
                long count, bool endless, bool wrap) {
    if (!endless) count = std::min(count, std::lround((layer.attack + layer.sustain + layer.decay) * kSampleRate) + 1);
    if (count <= 0) return;
    LayerVoice voice(layer, random, count, endless);
    const long size = static_cast<long>(out.size());
    alignas(16) float x[kBlock];
    for (long begin = 0; begin < count; begin += kBlock) {
        const int n = static_cast<int>(std::min<long>(kBlock, count - begin));
        voice.Render(begin, n, x);
        long at = start + begin;
        if (wrap) at %= size;
        else if (at >= size) return;
        for (int i = 0; i < n;) {
            const int run = static_cast<int>(std::min<long>(n - i, size - at));
            Accumulate(x + i, run, level, out.data() + at);
            i += run;
            if (!wrap) break;
            at = 0;
        }
    }
}

}  // namespace

Pcm Synthesize(const SoundRecipe& recipe) {
    SynthRandom random{HashName(recipe.name) ^ (static_cast<uint64_t>(recipe.seed) * 0x2545F4914F6CDD1Dull)};
    const long length = std::max(1L, std::lround(recipe.Duration() * kSampleRate));

    // A loop's steady layers run past the end by the crossfade, which is then
    // folded back over the start.
    const long fade = recipe.loop ? std::min(length / 2, static_cast<long>(0.25 * kSampleRate)) : 0;
    std::vector<float> steady(static_cast<size_t>(length + fade), 0.0f);
    std::vector<float> events(recipe.loop ? static_cast<size_t>(length) : 0, 0.0f);

    for (const SoundLayer& layer : recipe.layers) {
        const int repeats = std::max(layer.repeat, 1);
        const bool endless = recipe.loop && repeats == 1 && layer.delay == 0.0f;
        for (int r = 0; r < repeats; ++r) {
            float when = layer.delay + static_cast<float>(r) * layer.every;
            float level = layer.volume;
            if (r > 0 && layer.jitter > 0.0f) {
                when += layer.jitter * layer.every * random.Signed() * 0.5f;
                level *= 1.0f - layer.jitter * 0.5f * random.Unit();
            }
            const long start = std::max(0L, std::lround(when * kSampleRate));
            if (endless) {
                RenderOnce(layer, level, random, steady, start, length + fade - start, true, false);
            } else if (recipe.loop) {
                const long count = std::lround((layer.attack + layer.sustain + layer.decay) * kSampleRate) + 1;
                RenderOnce(layer, level, random, events, start % length, count, false, true);
            } else {
                RenderOnce(layer, level, random, steady, start, length - start, false, false);
            }
        }
    }

    // Loops and sounds are far shorter than an int's count of samples.
    float* mixed = steady.data();
    const int samples = static_cast<int>(length), folded = static_cast<int>(fade);
    for (int i = 0; i < folded; ++i) {
        const float in = static_cast<float>(i) / static_cast<float>(folded);
        mixed[i] = steady[i] * in + steady[samples + i] * (1.0f - in);
    }
    if (recipe.loop) Accumulate(events.data(), samples, 1.0f, mixed);
    if (!recipe.loop && samples > 64) {
        // A one-shot ends at rest, never on a step the speaker would click on.
        for (int i = 0; i < 64; ++i) mixed[samples - 1 - i] *= static_cast<float>(i) / 64.0f;
    }
    const float loudest = Loudest(mixed, samples);
    const float scale = loudest > 1e-9f ? recipe.peak / loudest : 1.0f;

    Pcm pcm;
    pcm.channels = 1;
    pcm.loops = recipe.loop;
    pcm.samples.resize(static_cast<size_t>(samples));
    int16_t* into = pcm.samples.data();
    for (int i = 0; i < samples; ++i) into[i] = ToPcm16(mixed[i] * scale);
    return pcm;
}

}  // namespace lumivar
