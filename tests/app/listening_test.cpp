// Tests that listen: the shipped game run headless with --audio, its sound
// read back and measured, as a player would hear it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/music_renderer.h"
#include "platform/audio/wav_file.h"
#include "tests/app/run_lumivar.h"
#include "tests/support/sound_analysis.h"

namespace lumivar {
namespace {

using namespace testing_app;
using lumivar::testing::MonoOf;
using lumivar::testing::Onsets;
using lumivar::testing::Rms;

size_t At(double seconds) { return static_cast<size_t>(seconds * kSampleRate); }

// The new game walked right from the hand-over, and the same game left standing.
constexpr const char* kWalk = "0.5 click StartButton\n12.5 down RightButton\n13.2 up RightButton\n";
constexpr const char* kStand = "0.5 click StartButton\n";

class Listening : public ::testing::Test {
protected:
    // Runs scene 0 for `seconds` with `script` (if any) and `volume` stored
    // (if any), and returns what it wrote as mono samples.
    std::vector<float> Hear(double seconds, const std::string& script = "", float volume = -1.0f,
                            const std::string& name = "run") {
        const std::string prefs = (lumivar.Home() / (name + ".prefs")).string();
        const std::string wav = (lumivar.Home() / (name + ".wav")).string();
        if (volume >= 0.0f) lumivar.Run({"prefs", "set", "Volume", std::to_string(volume), "--prefs", prefs});
        std::vector<std::string> args{"--headless", "--quiet", "--seconds", std::to_string(seconds),
                                      "--prefs", prefs, "--audio", wav};
        if (!script.empty()) {
            const std::string path = (lumivar.Home() / (name + ".txt")).string();
            WriteText(path, script);
            args.insert(args.end(), {"--script", path});
        }
        const RunResult run = lumivar.Run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        Pcm pcm;
        std::string error;
        EXPECT_TRUE(ReadWavFile(wav, pcm, error)) << error;
        EXPECT_EQ(pcm.Frames(), At(seconds)) << "one frame's samples for every frame";
        return MonoOf(pcm);
    }

    LumivarProcess lumivar;
};

TEST_F(Listening, TheMenuHasMusicAndTwoRendersOfARunAreTheSame) {
    const std::vector<float> menu = Hear(3.0, "", -1.0f, "first");
    if (FindSoundFont(DefaultSoundFontPaths()).empty()) GTEST_SKIP() << "no General MIDI SoundFont: no music to hear";
    EXPECT_GT(Rms(menu, At(0.5), At(3.0)), 0.03f) << "the title theme at 0.47";
    EXPECT_EQ(ReadText(lumivar.Home() / "first.wav"), (Hear(3.0, "", -1.0f, "second"), ReadText(lumivar.Home() / "second.wav")));
}

TEST_F(Listening, TheVolumeSettingScalesAllThatIsHeard) {
    const std::vector<float> full = Hear(2.0, "", 1.0f, "full");
    const std::vector<float> half = Hear(2.0, "", 0.5f, "half");
    const std::vector<float> none = Hear(2.0, "", 0.0f, "none");
    const float level = Rms(full, At(0.5), At(2.0));
    ASSERT_GT(level, 0.005f) << "the menu's ambience and music";
    EXPECT_NEAR(Rms(half, At(0.5), At(2.0)), level / 2, level * 0.02f);
    EXPECT_EQ(lumivar::testing::Peak(none), 0.0f);
}

// The walk cycle calls a footstep every 0.25 s: he is heard at each, from
// the first frame of the walk, and nowhere else of this second.
TEST_F(Listening, AWalkInTheForestIsHeardAtEachStepOfTheWalkCycle) {
    const std::vector<float> walk = Hear(13.4, kWalk, -1.0f, "walk");
    const std::vector<float> stand = Hear(13.4, kStand, -1.0f, "stand");
    std::vector<float> steps(walk.size());
    for (size_t i = 0; i < walk.size(); ++i) steps[i] = walk[i] - stand[i];
    // A frame's sound covers the frame's own span, so the first step is
    // heard from the frame before the one it started in.
    EXPECT_EQ(lumivar::testing::Peak(steps, 0, At(12.48)), 0.0f) << "the same game up to the walk";
    const std::vector<double> onsets = Onsets(std::vector<float>(steps.begin() + At(12.45), steps.begin() + At(13.3)), 0.005f);
    ASSERT_EQ(onsets.size(), 3u) << "he stops at 13.2, before the doe comes";
    EXPECT_NEAR(12.45 + onsets[0], 12.5, 0.03);
    for (size_t i = 1; i < onsets.size(); ++i) EXPECT_NEAR(onsets[i] - onsets[0], 0.25 * i, 0.03) << "step " << i;
}

// The menu heard: each step of the keys' focus ticks and a click clicks,
// at the Volume setting, and nothing else of the menu changes.
TEST_F(Listening, TheMenusStepsAndClicksAreHeardAtTheVolumeSetting) {
    const std::string keys = "1.0 key DownArrow\n1.5 key UpArrow\n2.0 click StartButton\n";
    const std::vector<float> worked = Hear(2.4, keys, 1.0f, "worked");
    const std::vector<float> halved = Hear(2.4, keys, 0.5f, "halved");
    const std::vector<float> left = Hear(2.4, "", 1.0f, "left");
    std::vector<float> menu(worked.size()), halfMenu(worked.size());
    for (size_t i = 0; i < worked.size(); ++i) {
        menu[i] = worked[i] - left[i];
        halfMenu[i] = halved[i] - left[i] * 0.5f;
    }
    EXPECT_EQ(lumivar::testing::Peak(menu, 0, At(0.98)), 0.0f) << "the same menu up to the first key";
    const std::vector<double> onsets = Onsets(std::vector<float>(menu.begin() + At(0.9), menu.begin() + At(2.1)), 0.005f);
    ASSERT_EQ(onsets.size(), 3u) << "a tick for each key, a click for the click";
    for (size_t i = 0; i < onsets.size(); ++i) EXPECT_NEAR(0.9 + onsets[i], 1.0 + 0.5 * i, 0.03) << "sound " << i;
    const float level = Rms(menu, At(0.98), At(2.2));
    EXPECT_NEAR(Rms(halfMenu, At(0.98), At(2.2)), level / 2, level * 0.05f) << "at the Volume setting";
}

// Pause stops what runs on game time, the walk cycle with its steps among
// it; sound itself runs on real time, so the music plays on. (The Escapes
// click as the pause opens and closes: the interface's own sounds.)
TEST_F(Listening, APauseSilencesTheStepsButNotTheMusic) {
    const std::string walkThenPause = std::string(kWalk).substr(0, std::string(kWalk).find("13.2")) +
                                      "12.76 key Escape\n13.6 key Escape\n13.7 up RightButton\n";
    const std::vector<float> paused = Hear(13.7, walkThenPause, -1.0f, "paused");
    const std::vector<float> stand = Hear(13.7, kStand, -1.0f, "stood");
    std::vector<float> steps(paused.size());
    for (size_t i = 0; i < paused.size(); ++i) steps[i] = paused[i] - stand[i];
    const std::vector<double> whilePaused = Onsets(std::vector<float>(steps.begin() + At(12.85), steps.begin() + At(13.55)), 0.005f);
    EXPECT_TRUE(whilePaused.empty()) << "a step at " << (whilePaused.empty() ? 0.0 : 12.85 + whilePaused[0]);
    if (!FindSoundFont(DefaultSoundFontPaths()).empty()) {
        EXPECT_GT(Rms(paused, At(12.85), At(13.6)), 0.01f) << "the music plays on through the pause";
    }
}

}  // namespace
}  // namespace lumivar
