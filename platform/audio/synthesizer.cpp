#include "platform/audio/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace lumivar {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kDt = 1.0f / kSampleRate;
constexpr int kFilterUpdate = 32;  // samples between recomputed filter coefficients during a sweep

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

// Sine of a phase in [0, 1), to within about 0.1%: cheaper than std::sin per sample.
float FastSine(float phase) {
    const float x = phase < 0.5f ? phase * 4.0f - 1.0f : 3.0f - phase * 4.0f;  // triangle in [-1, 1]
    // odd polynomial through the sine's quarter wave
    const float x2 = x * x;
    return -x * (1.5707963f + x2 * (-0.6459640f + x2 * (0.0796926f - x2 * 0.0046817f)));
}

// The band-limiting correction of a step at the wrap of the phase (polyBLEP),
// so saws and squares stay clean at high pitch.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1 = 0, z2 = 0;

    void Set(bool highpass, float cutoff, float q) {
        cutoff = std::clamp(cutoff, 10.0f, kSampleRate * 0.45f);
        const float w = kTwoPi * cutoff * kDt;
        const float cw = std::cos(w);
        const float alpha = std::sin(w) / (2.0f * std::max(q, 0.1f));
        const float a0 = 1.0f + alpha;
        const float k = highpass ? (1.0f + cw) / 2.0f : (1.0f - cw) / 2.0f;
        b0 = k / a0;
        b1 = (highpass ? -2.0f * k : 2.0f * k) / a0;
        b2 = k / a0;
        a1 = -2.0f * cw / a0;
        a2 = (1.0f - alpha) / a0;
    }
    float Run(float x) {  // transposed direct form II
        const float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// A cutoff swept exponentially from `from` to `to` across `length` seconds.
float SweptCutoff(float from, float to, float t, float length) {
    if (to < 0.0f || length <= 0.0f || to == from) return from;
    const float share = std::clamp(t / length, 0.0f, 1.0f);
    return from * std::pow(to / from, share);
}

// The envelope at `t` seconds into one sounding of the layer; `endless`
// holds the layer at full for as long as it is asked (a loop's bed).
float Envelope(const SoundLayer& layer, float t, bool endless) {
    if (t < 0.0f) return 0.0f;
    if (t < layer.attack) return t / layer.attack;
    t -= layer.attack;
    if (endless) return 1.0f;
    if (t < layer.sustain) return 1.0f + layer.punch * (1.0f - t / layer.sustain);
    t -= layer.sustain;
    if (t < layer.decay) {
        const float left = 1.0f - t / layer.decay;
        return left * left;  // quick at first, then a tail: struck things ring out this way
    }
    return 0.0f;
}

// The layer's raw source, `count` samples of it, into `raw`. Each waveform
// has a loop of its own, and the pitch moves by a factor a sample (the
// sweep) and a factor every few samples (the vibrato): no exponentials and
// no choice of waveform inside the loops.
void RenderSource(const SoundLayer& layer, SynthRandom& random, float* raw, long count) {
    std::vector<float> pitch(static_cast<size_t>(count));
    {
        double slid = layer.pitch;
        const double slideStep = std::exp2(static_cast<double>(layer.slide) * kDt);
        float vibrato = 1.0f, vibratoPhase = 0.0f;
        const float vibratoStep = layer.vibratoRate * kDt;
        for (long i = 0; i < count; ++i) {
            if (layer.vibratoDepth != 0.0f && i % kFilterUpdate == 0)
                vibrato = std::exp2(layer.vibratoDepth / 12.0f * FastSine(vibratoPhase));
            vibratoPhase += vibratoStep;
            if (vibratoPhase >= 1.0f) vibratoPhase -= 1.0f;
            pitch[i] = std::clamp(static_cast<float>(slid) * vibrato, 0.0f, kSampleRate * 0.45f) * kDt;  // cycles a sample
            slid *= slideStep;
        }
    }

    switch (layer.source) {
        case Waveform::Noise:
        case Waveform::Pink:
        case Waveform::Brown: {
            float held = 0.0f, holdPhase = 1.0f, brown = 0.0f;
            float pink[7] = {};
            for (long i = 0; i < count; ++i) {
                holdPhase += pitch[i];
                if (pitch[i] > 0.0f && holdPhase < 1.0f) {
                    raw[i] = held;
                    continue;
                }
                if (holdPhase >= 1.0f) holdPhase -= 1.0f;
                const float white = random.Signed();
                if (layer.source == Waveform::Noise) {
                    held = white;
                } else if (layer.source == Waveform::Pink) {  // Paul Kellet's filter
                    pink[0] = 0.99886f * pink[0] + white * 0.0555179f;
                    pink[1] = 0.99332f * pink[1] + white * 0.0750759f;
                    pink[2] = 0.96900f * pink[2] + white * 0.1538520f;
                    pink[3] = 0.86650f * pink[3] + white * 0.3104856f;
                    pink[4] = 0.55000f * pink[4] + white * 0.5329522f;
                    pink[5] = -0.7616f * pink[5] - white * 0.0168980f;
                    held = (pink[0] + pink[1] + pink[2] + pink[3] + pink[4] + pink[5] + pink[6] + white * 0.5362f) * 0.11f;
                    pink[6] = white * 0.115926f;
                } else {
                    brown = (brown + 0.02f * white) * 0.998f;
                    held = brown * 3.5f;
                }
                raw[i] = held;
            }
            return;
        }
        case Waveform::Crackle: {
            const float chance = layer.density * kDt;
            float click = 0.0f;
            for (long i = 0; i < count; ++i) {
                if (random.Unit() < chance) click = (0.3f + 0.7f * random.Unit()) * (random.Unit() < 0.5f ? -1.0f : 1.0f);
                raw[i] = click;
                click *= 0.93f;  // each click dies within about a millisecond
            }
            return;
        }
        default: break;
    }

    std::fill(raw, raw + count, 0.0f);
    const int oscillators = 1 + static_cast<int>(layer.detune.size());
    for (int o = 0; o < oscillators; ++o) {
        const float ratio = o == 0 ? 1.0f : std::exp2(layer.detune[o - 1] / 1200.0f);
        float p = o == 0 ? 0.0f : random.Unit();
        const float share = 1.0f / static_cast<float>(oscillators);
        switch (layer.source) {
            case Waveform::Square:
                for (long i = 0; i < count; ++i) {
                    const float step = pitch[i] * ratio;
                    float fall = p + 1.0f - layer.duty;  // the phase of the falling edge
                    if (fall >= 1.0f) fall -= 1.0f;
                    raw[i] += share * ((p < layer.duty ? 1.0f : -1.0f) + PolyBlep(p, step) - PolyBlep(fall, step));
                    p += step;
                    if (p >= 1.0f) p -= 1.0f;
                }
                break;
            case Waveform::Saw:
                for (long i = 0; i < count; ++i) {
                    const float step = pitch[i] * ratio;
                    raw[i] += share * (2.0f * p - 1.0f - PolyBlep(p, step));
                    p += step;
                    if (p >= 1.0f) p -= 1.0f;
                }
                break;
            case Waveform::Triangle:
                for (long i = 0; i < count; ++i) {
                    raw[i] += share * (p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p);
                    p += pitch[i] * ratio;
                    if (p >= 1.0f) p -= 1.0f;
                }
                break;
            default:
                for (long i = 0; i < count; ++i) {
                    raw[i] += share * FastSine(p);
                    p += pitch[i] * ratio;
                    if (p >= 1.0f) p -= 1.0f;
                }
                break;
        }
    }
}

// One filter over the whole layer, its cutoff swept when it has an end.
void RunFilter(bool highpass, float from, float to, float resonance, float* x, long count) {
    Biquad filter;
    filter.Set(highpass, from, resonance);
    const bool sweeps = to >= 0.0f && to != from;
    const float span = static_cast<float>(count) * kDt;
    for (long i = 0; i < count; ++i) {
        if (sweeps && i % kFilterUpdate == 0) filter.Set(highpass, SweptCutoff(from, to, static_cast<float>(i) * kDt, span), resonance);
        x[i] = filter.Run(x[i]);
    }
}

// Adds one sounding of `layer` into out[start ...), `count` samples long at
// most, wrapping at out.size() when `wrap` (a loop's repeated events). Made
// in passes over the layer (source, filters, tremolo, envelope), each a
// tight loop of its own.
void RenderOnce(const SoundLayer& layer, float level, SynthRandom& random, std::vector<float>& out, long start,
                long count, bool endless, bool wrap) {
    if (!endless) count = std::min(count, std::lround((layer.attack + layer.sustain + layer.decay) * kSampleRate) + 1);
    if (count <= 0) return;
    std::vector<float> x(static_cast<size_t>(count));
    RenderSource(layer, random, x.data(), count);
    if (layer.lowpass > 0.0f) RunFilter(false, layer.lowpass, layer.lowpassEnd, layer.resonance, x.data(), count);
    if (layer.highpass > 0.0f) RunFilter(true, layer.highpass, layer.highpassEnd, layer.resonance, x.data(), count);
    if (layer.tremoloDepth > 0.0f) {
        float phase = 0.0f;
        const float step = layer.tremoloRate * kDt;
        for (long i = 0; i < count; ++i) {
            x[i] *= 1.0f - layer.tremoloDepth * (0.5f + 0.5f * FastSine(phase));
            phase += step;
            if (phase >= 1.0f) phase -= 1.0f;
        }
    }

    const long size = static_cast<long>(out.size());
    for (long i = 0; i < count; ++i) {
        long at = start + i;
        if (wrap) at %= size;
        else if (at >= size) break;
        out[at] += x[i] * Envelope(layer, static_cast<float>(i) * kDt, endless) * level;
    }
}

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 1e-9f) return;
    const float scale = peak / loudest;
    for (float& s : samples) s *= scale;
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

    std::vector<float> mixed(static_cast<size_t>(length));
    for (long i = 0; i < length; ++i) {
        float value = steady[i];
        if (i < fade) {
            const float in = static_cast<float>(i) / static_cast<float>(fade);
            value = steady[i] * in + steady[length + i] * (1.0f - in);
        }
        mixed[i] = value + (recipe.loop ? events[i] : 0.0f);
    }
    if (!recipe.loop && length > 64) {
        // A one-shot ends at rest, never on a step the speaker would click on.
        for (long i = 0; i < 64; ++i) mixed[length - 1 - i] *= static_cast<float>(i) / 64.0f;
    }
    Normalise(mixed, recipe.peak);

    Pcm pcm;
    pcm.channels = 1;
    pcm.loops = recipe.loop;
    pcm.samples.resize(mixed.size());
    for (size_t i = 0; i < mixed.size(); ++i) pcm.samples[i] = ToPcm16(mixed[i]);
    return pcm;
}

}  // namespace lumivar
