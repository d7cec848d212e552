#include "platform/audio/score.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/music_renderer.h"
#include "tests/support/sound_analysis.h"
#include "tests/support/temp_folder.h"

namespace lumivar {
namespace {

using testing::TempFolder;

std::string WriteScore(const TempFolder& folder, const std::string& text) {
    const std::string path = (folder / "score.json").string();
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs(text.c_str(), file);
    std::fclose(file);
    return path;
}

TEST(Score, NotesChordsRestsAndAShortTrackRepeatedToFillThePiece) {
    TempFolder folder;
    const std::string path = WriteScore(folder, R"({"tempo": 120, "beatsPerBar": 4, "bars": 2, "tracks": [
  {"program": 74, "velocity": 70, "notes": "| C4 1 F#3+Bb2@100 1 r 1 38 1 |"},
  {"channel": 9, "notes": "36 1.5"}]})");
    Score score;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadScoreFile(path, score, errors)) << errors.front();
    EXPECT_DOUBLE_EQ(score.Seconds(), 4.0);
    ASSERT_EQ(score.tracks.size(), 2u);
    const std::vector<ScoreNote>& melody = score.tracks[0].notes;
    ASSERT_EQ(melody.size(), 8u) << "one bar of four notes, played twice";
    EXPECT_EQ(melody[0].pitch, 60);
    EXPECT_EQ(melody[0].velocity, 70);
    EXPECT_EQ(melody[1].pitch, 54);
    EXPECT_EQ(melody[2].pitch, 46);
    EXPECT_EQ(melody[2].velocity, 100);
    EXPECT_DOUBLE_EQ(melody[3].beat, 3.0) << "after the rest";
    EXPECT_EQ(melody[3].pitch, 38);
    EXPECT_DOUBLE_EQ(melody[4].beat, 4.0);
    const std::vector<ScoreNote>& drum = score.tracks[1].notes;
    ASSERT_EQ(drum.size(), 6u) << "1.5 beats fit the 8 of the piece five and a third times";
    EXPECT_DOUBLE_EQ(drum.back().length, 0.5) << "the last strike is cut at the piece's end";
}

TEST(Score, FaultsAreNamedByLineAndField) {
    struct Case {
        const char* json;
        const char* said;
    };
    const Case cases[] = {
        {R"({"tempo": 5, "tracks": [{"notes": "C4 1"}]})", ":1: field 'tempo': must be a number from 20"},
        {R"({"tracks": [{"program": 0, "notes": "C4 1"}]})", "field 'program': must be a whole number from 1 to 128"},
        {R"({"tracks": [{"notes": "H4 1"}]})", "field 'notes': 'H4' is not a pitch"},
        {R"({"tracks": [{"notes": "C4"}]})", "field 'notes': 'C4' has no length after it"},
        {R"({"tracks": [{"notes": "C4 fast"}]})", "'fast' after 'C4' is not a length in beats"},
        {R"({"tracks": [{"notes": "C4@200 1"}]})", "velocity must be 1 to 127"},
        {R"({"tracks": []})", "field 'tracks': must be an array of 1 to 16 tracks"},
        {R"({"bars": 2, "swing": 1, "tracks": [{"notes": "C4 1"}]})", "field 'swing': not a score field"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        Score score;
        std::vector<std::string> errors;
        EXPECT_FALSE(ReadScoreFile(WriteScore(folder, c.json), score, errors)) << c.json;
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_NE(errors[0].find(c.said), std::string::npos) << errors[0];
    }
}

TEST(MusicRenderer, ALoopIsExactlyItsBarsAndSoundsInBothEars) {
    const std::string soundFont = FindSoundFont(DefaultSoundFontPaths());
    if (soundFont.empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    Score score;
    score.tempo = 120;
    score.bars = 1;
    score.loop = true;
    ScoreTrack strings;
    strings.program = 49;
    strings.notes = {{0.0, 4.0, 60, 100}, {0.0, 4.0, 64, 100}};
    score.tracks = {strings};
    Pcm pcm;
    std::string error;
    ASSERT_TRUE(RenderScore(score, soundFont, pcm, error)) << error;
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.Frames(), static_cast<size_t>(2 * kSampleRate));
    EXPECT_GT(testing::Rms(testing::MonoOf(pcm)), 0.05f);

    Pcm again;
    ASSERT_TRUE(RenderScore(score, soundFont, again, error));
    EXPECT_EQ(again.samples, pcm.samples) << "a piece renders the same every time";
}

TEST(MusicRenderer, EveryPieceIsBroughtToOneLoudness) {
    const std::string soundFont = FindSoundFont(DefaultSoundFontPaths());
    if (soundFont.empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    // A loop shorter than its ring (the whole ring folds over it), a longer
    // loop, and a one-shot with a tail that fades to rest; quiet and loud.
    struct Case {
        int bars;
        bool loop;
        double gain;
        int velocity;
    };
    for (const Case& c : {Case{1, true, 1.0, 40}, Case{4, true, 0.5, 120}, Case{2, false, 1.0, 90}}) {
        Score score;
        score.tempo = 120;
        score.bars = c.bars;
        score.loop = c.loop;
        score.gain = c.gain;
        score.tail = 1.0;
        ScoreTrack piano;
        piano.program = 1;
        for (int beat = 0; beat < 4 * c.bars; ++beat)
            piano.notes.push_back({static_cast<double>(beat), 1.0, 60 + beat % 5, c.velocity});
        score.tracks = {piano};
        Pcm pcm;
        std::string error;
        ASSERT_TRUE(RenderScore(score, soundFont, pcm, error)) << error;
        std::vector<float> both;
        for (int16_t sample : pcm.samples) both.push_back(FromPcm16(sample));
        EXPECT_NEAR(testing::Rms(both), 0.08f * c.gain, 0.002f) << c.bars << " bars, loop " << c.loop;
        if (!c.loop) EXPECT_EQ(pcm.samples.back(), 0) << "a one-shot ends at rest";
    }
}

TEST(MusicRenderer, AMissingSoundFontIsAFaultNotACrash) {
    Pcm pcm;
    std::string error;
    EXPECT_FALSE(RenderScore(Score{}, "/nonexistent/font.sf2", pcm, error));
    EXPECT_NE(error.find("/nonexistent/font.sf2"), std::string::npos);
}

}  // namespace
}  // namespace lumivar
