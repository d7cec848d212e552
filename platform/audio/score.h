#pragma once

#include <string>
#include <vector>

namespace lumivar {

// A piece of music as note data, content/music/*.json, played by General
// MIDI programs through the SoundFont:
//
// {"tempo": 70, "beatsPerBar": 4, "bars": 16, "loop": true,
//  "tracks": [
//    {"program": 1, "volume": 90, "pan": 64, "reverb": 60, "velocity": 70,
//     "notes": "C4 2 | E4+G4 1 r 1 | Bb3@70 0.5 ..."},
//    {"channel": 9, "notes": "36 1 42 1 38 1 42 1"}]}
//
// "notes" is a row of pitch-and-length pairs: a pitch (C4, F#3, Bb2, a MIDI
// number, several joined with + for a chord, "r" for a rest), an optional
// @velocity (1-127, default the track's "velocity", else 90), then the length in beats; bar lines "|"
// are for the reader. A track shorter than the piece starts over until the
// piece is full, so a two-bar ostinato is written once. "program" is the
// General MIDI number, 1 to 128; channel 9 (counting from 0) is the drum kit.
// A loop ends on its bar line and what still rings there is folded over its
// start; a one-shot ends with `tail` seconds for its last notes to fade.
struct ScoreNote {
    double beat = 0.0;    // start, in beats from the piece's start
    double length = 0.0;  // beats
    int pitch = 60;       // MIDI note number
    int velocity = 90;
};

struct ScoreTrack {
    int channel = 0;   // 0-15; 9 is percussion
    int program = 1;   // General MIDI, 1-128
    int volume = 100;  // channel volume, 0-127
    int pan = 64;      // 0 left, 64 centre, 127 right
    int reverb = 40;   // reverb send, 0-127
    std::vector<ScoreNote> notes;  // already repeated to fill the piece, in time order
};

struct Score {
    std::string file;
    double tempo = 90.0;  // beats a minute
    int beatsPerBar = 4;
    int bars = 8;
    bool loop = false;
    double tail = 3.0;    // seconds after the last bar of a one-shot
    double gain = 1.0;    // the piece's level against the others
    std::vector<ScoreTrack> tracks;

    double Beats() const { return static_cast<double>(bars) * beatsPerBar; }
    double Seconds() const { return Beats() * 60.0 / tempo; }
};

// Reads a score; every fault as "file:line: field 'x': what is wrong".
bool ReadScoreFile(const std::string& path, Score& out, std::vector<std::string>& errors);

}  // namespace lumivar
