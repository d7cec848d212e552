#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumivar {

// What a layer's oscillator makes. Noise with a pitch is held for a period
// of that pitch (the coarse noise of old sound chips: crunch, rumble);
// crackle is sparse clicks, `density` a second, as fire and gravel make.
enum class Waveform { Sine, Square, Saw, Triangle, Noise, Pink, Brown, Crackle };

// One voice of a synthesized sound: a source through an envelope, a pitch
// sweep and two filters. Times in seconds, pitches and cutoffs in Hz.
struct SoundLayer {
    Waveform source = Waveform::Sine;
    float volume = 1.0f;     // the layer's share of the mix

    float delay = 0.0f;      // silence before the layer starts
    float attack = 0.002f;   // rise from 0 to full
    float sustain = 0.0f;    // held at full (plus punch)
    float decay = 0.1f;      // fall from full to 0, quick at first
    float punch = 0.0f;      // extra level at the start of sustain, fading through it (0: none, 1: double)

    float pitch = 440.0f;    // start pitch; for noise the hold rate (0: a new value every sample)
    float slide = 0.0f;      // pitch sweep in octaves a second (negative falls)
    float vibratoDepth = 0.0f;  // semitones
    float vibratoRate = 0.0f;   // Hz
    float duty = 0.5f;       // square: the share of the period spent high
    std::vector<float> detune;  // cents: extra oscillators beside the first, for thick growls and pads

    float lowpass = 0.0f;      // cutoff; 0: open
    float lowpassEnd = -1.0f;  // cutoff at the end of the layer (swept exponentially); <0: as lowpass
    float highpass = 0.0f;     // cutoff; 0: open
    float highpassEnd = -1.0f;
    float resonance = 0.707f;  // the filters' Q: above 1 rings at the cutoff (wood, metal)

    float tremoloDepth = 0.0f;  // 0 to 1: amplitude wobble (creaks, engines)
    float tremoloRate = 0.0f;   // Hz
    float density = 30.0f;      // crackle: clicks a second

    int repeat = 1;           // the layer sounds this many times...
    float every = 0.0f;       // ...this far apart (hoof taps, flutters, drips)
    float jitter = 0.0f;      // 0 to 1: random share of `every` each repeat moves by, and of its level

    float Duration() const;  // from the recipe's start to the end of the last repeat
};

// How one clip name sounds. Exactly one of: layers (synthesized), a file
// (a recording under the content root), a score (music rendered through
// the SoundFont).
struct SoundRecipe {
    std::string name;
    std::string sourceFile;  // the recipe file, for messages
    int line = 0;

    std::vector<SoundLayer> layers;
    std::string file;   // relative to the content root
    std::string score;  // relative to the content root

    float peak = 0.7f;   // synthesized: the finished sound is scaled so its loudest sample is this
    uint32_t seed = 1;   // the noise and jitter of this sound
    bool loop = false;   // synthesized: made seamless, `length` long
    float length = 0.0f; // a loop's length; 0 for one-shots (they last as long as their layers)

    bool IsSynthesized() const { return file.empty() && score.empty(); }
    // Seconds of a synthesized sound: the loop's length or the longest layer.
    float Duration() const;
};

}  // namespace lumivar
