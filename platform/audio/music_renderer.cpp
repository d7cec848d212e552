#include "platform/audio/music_renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include <fluidsynth.h>

namespace lumivar {

namespace {

struct MidiEvent {
    long sample;
    bool on;
    int channel;
    int pitch;
    int velocity;
};

struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

// The loudness music is brought to (RMS), and the ceiling its peaks stay
// under: about -22 dB, under the effects, so that a cue and a level's melody
// sounding together with the set piece's crashes still leave headroom.
constexpr float kMusicRms = 0.08f;
constexpr float kMusicPeak = 0.9f;

}  // namespace

std::vector<std::string> DefaultSoundFontPaths() {
    return {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
            "/usr/share/sounds/sf2/default-GM.sf2"};
}

std::string FindSoundFont(const std::vector<std::string>& candidates) {
    std::error_code ignored;
    for (const std::string& path : candidates)
        if (std::filesystem::is_regular_file(path, ignored)) return path;
    return "";
}

namespace {

using SynthPtr = std::unique_ptr<fluid_synth_t, SynthDeleter>;

// A synthesizer set up the same way every time, so two passes over one score
// hear the same samples.
SynthPtr NewSynth(fluid_settings_t* settings, const Score& score, const std::string& soundFont) {
    SynthPtr synth(new_fluid_synth(settings));
    if (synth == nullptr || fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED) return nullptr;
    fluid_synth_set_reverb_group_roomsize(synth.get(), -1, 0.7);
    fluid_synth_set_reverb_group_damp(synth.get(), -1, 0.4);
    fluid_synth_set_reverb_group_width(synth.get(), -1, 0.9);
    fluid_synth_set_reverb_group_level(synth.get(), -1, 0.6);
    for (const ScoreTrack& track : score.tracks) {
        if (track.channel != 9) fluid_synth_program_change(synth.get(), track.channel, track.program - 1);
        fluid_synth_cc(synth.get(), track.channel, 7, track.volume);
        fluid_synth_cc(synth.get(), track.channel, 10, track.pan);
        fluid_synth_cc(synth.get(), track.channel, 91, track.reverb);
    }
    return synth;
}

std::vector<MidiEvent> EventsOf(const Score& score) {
    const double samplesPerBeat = 60.0 / score.tempo * kSampleRate;
    std::vector<MidiEvent> events;
    for (const ScoreTrack& track : score.tracks) {
        for (const ScoreNote& note : track.notes) {
            const long on = std::lround(note.beat * samplesPerBeat);
            // Notes let go just before the next begins, so a repeated pitch strikes again.
            const long off = std::max(on + 1, std::lround((note.beat + note.length) * samplesPerBeat) - 64);
            events.push_back({on, true, track.channel, note.pitch, note.velocity});
            events.push_back({off, false, track.channel, note.pitch, 0});
        }
    }
    // Offs before ons at the same sample: a new strike of a held pitch must not be cut.
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
        return a.sample != b.sample ? a.sample < b.sample : (!a.on && b.on);
    });
    return events;
}

// Plays `events` through `synth` for `total` frames in blocks of at most 4096,
// handing each block to `sink(first frame, count, left, right)`: the piece is
// never held whole in float.
template <typename Sink>
void Play(fluid_synth_t* synth, const std::vector<MidiEvent>& events, long total, Sink&& sink) {
    std::vector<float> left(4096), right(4096);
    long rendered = 0;
    size_t next = 0;
    while (rendered < total) {
        while (next < events.size() && events[next].sample <= rendered) {
            const MidiEvent& e = events[next++];
            if (e.on) fluid_synth_noteon(synth, e.channel, e.pitch, e.velocity);
            else fluid_synth_noteoff(synth, e.channel, e.pitch);
        }
        long until = next < events.size() ? std::min(events[next].sample, total) : total;
        until = std::min(until, rendered + 4096);
        const int count = static_cast<int>(until - rendered);
        if (count > 0) {
            fluid_synth_write_float(synth, count, left.data(), 0, 1, right.data(), 0, 1);
            sink(rendered, count, left.data(), right.data());
        }
        rendered = until;
    }
}

}  // namespace

bool RenderScore(const Score& score, const std::string& soundFont, Pcm& out, std::string& error) {
    // FluidSynth reports through its own logger; the game says what matters itself.
    for (int level = 0; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, nullptr, nullptr);

    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.4);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setint(settings.get(), "synth.polyphony", 256);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    SynthPtr synth = NewSynth(settings.get(), score, soundFont);
    if (synth == nullptr) {
        error = "cannot load the SoundFont " + soundFont;
        return false;
    }
    const std::vector<MidiEvent> events = EventsOf(score);

    const long body = std::lround(score.Seconds() * kSampleRate);
    const long tail = std::lround((score.loop ? 6.0 : score.tail) * kSampleRate);
    const long total = body + tail;
    const long length = score.loop ? body : total;
    // A loop's head, with what rings past the bar line folded over it (it
    // sounds again over the start); a one-shot fades to rest over its last frames.
    const long head = score.loop ? std::min(tail, body) : 0;
    const long fadeFrom = score.loop ? length : std::max(0L, length - 2048);
    auto fadeAt = [&](long i) { return static_cast<float>(length - 1 - i) / 2048.0f; };
    std::vector<float> headLeft(static_cast<size_t>(head)), headRight(static_cast<size_t>(head));

    // First pass: the level, from the loudness and the loudest sample, keeping only the head.
    double power = 0.0;
    float loudest = 1e-9f;
    auto measure = [&](float l, float r) {
        power += static_cast<double>(l) * l + static_cast<double>(r) * r;
        loudest = std::max({loudest, std::abs(l), std::abs(r)});
    };
    Play(synth.get(), events, total, [&](long first, int count, const float* l, const float* r) {
        for (int k = 0; k < count; ++k) {
            const long i = first + k;
            if (i < head) {
                headLeft[i] += l[k];
                headRight[i] += r[k];
            } else if (i >= body && i - body < head) {
                headLeft[i - body] += l[k];
                headRight[i - body] += r[k];
            } else if (i < fadeFrom) {
                measure(l[k], r[k]);
            } else if (i < length) {
                measure(l[k] * fadeAt(i), r[k] * fadeAt(i));
            }
        }
    });
    for (long i = 0; i < head; ++i) measure(headLeft[i], headRight[i]);
    const float rms = static_cast<float>(std::sqrt(power / (2.0 * std::max(length, 1L))));
    const float scale =
        std::min(rms > 1e-6f ? kMusicRms * static_cast<float>(score.gain) / rms : 1.0f, kMusicPeak / loudest);

    // Second pass: the same synthesizer afresh, written straight to 16 bits at that level.
    synth.reset();
    synth = NewSynth(settings.get(), score, soundFont);
    if (synth == nullptr) {
        error = "cannot load the SoundFont " + soundFont;
        return false;
    }
    Pcm pcm;
    pcm.channels = 2;
    pcm.loops = score.loop;
    pcm.samples.resize(static_cast<size_t>(length) * 2);
    for (long i = 0; i < head; ++i) {
        pcm.samples[2 * i] = ToPcm16(headLeft[i] * scale);
        pcm.samples[2 * i + 1] = ToPcm16(headRight[i] * scale);
    }
    headLeft = {};
    headRight = {};
    // It plays the same frames in the same blocks as the first pass, so it hears the same samples.
    Play(synth.get(), events, total, [&](long first, int count, const float* l, const float* r) {
        for (int k = 0; k < count; ++k) {
            const long i = first + k;
            if (i < head || i >= length) continue;
            const float fade = i < fadeFrom ? 1.0f : fadeAt(i);
            pcm.samples[2 * i] = ToPcm16(l[k] * fade * scale);
            pcm.samples[2 * i + 1] = ToPcm16(r[k] * fade * scale);
        }
    });
    out = std::move(pcm);
    return true;
}

}  // namespace lumivar
