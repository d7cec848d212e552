#include "platform/audio/audio_output.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_types.h"
#include "platform/audio/music_renderer.h"
#include "tests/support/sound_analysis.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::Rms;
using testing::TestGame;

// The model and the mixer in one game, each frame's samples kept: what a
// headless `--audio` run writes. The bank is tests/fixtures/sounds: a steady
// 441 Hz tone at peak 0.5 (RMS 0.354), a short click, a looping hum and a
// one-bar piece of music.
class MixerTest : public ::testing::Test {
protected:
    explicit MixerTest(std::vector<std::string> soundFonts = {}, bool musicAhead = false) {
        RegisterAudioTypes(game.Types());
        game.SetContentRoot(std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/sounds");
        model = &game.AddModule(std::make_unique<AudioSystem>());
        AudioOutput::Options options;
        options.soundFonts = std::move(soundFonts);
        options.renderAhead = musicAhead;
        options.say = [this](const std::string& line) { said.push_back(line); };
        options.sink = [this](std::span<const float> stereo) {
            for (size_t i = 0; i < stereo.size(); i += 2) {
                heard.push_back(stereo[i]);
                heardRight.push_back(stereo[i + 1]);
            }
        };
        output = &game.AddModule(std::make_unique<AudioOutput>(game, std::move(options)));
        game.CreateObject("Ears").AddComponent<AudioListener>();
    }

    AudioSource& Source(const std::string& clip, double length = 1.0) {
        AudioSource& source = game.CreateObject("Source " + clip).AddComponent<AudioSource>();
        source.SetClip(AudioClip(clip, length));
        return source;
    }
    // The level of the next `seconds` heard.
    float Listen(double seconds) {
        const size_t from = heard.size();
        testing::RunSeconds(game, seconds);
        return Rms(heard, from);
    }

    TestGame game;
    AudioSystem* model = nullptr;
    AudioOutput* output = nullptr;
    std::vector<float> heard;       // the left ear
    std::vector<float> heardRight;  // the right ear
    std::vector<std::string> said;
};

constexpr float kToneRms = 0.5f / 1.41421356f;

TEST_F(MixerTest, ASourceIsHeardAtItsVolumeTimesTheListenerVolume) {
    struct Case {
        float volume, listener, level;
    };
    for (const Case& c : {Case{1, 1, kToneRms}, Case{0.5f, 1, kToneRms / 2}, Case{1, 0.5f, kToneRms / 2},
                          Case{0.5f, 0.5f, kToneRms / 4}, Case{1, 0, 0}}) {
        AudioSource& tone = Source("tone", 2.0);
        tone.SetVolume(c.volume);
        model->SetListenerVolume(c.listener);
        tone.Play();
        Listen(0.1);  // past the first frame's ramp
        EXPECT_NEAR(Listen(0.5), c.level, 0.01f) << "volume " << c.volume << ", listener " << c.listener;
        game.DestroyImmediate(tone.Object());
        Listen(0.1);
    }
}

TEST_F(MixerTest, ASpatialSourceFadesWithTheListenersDistance) {
    AudioSource& tone = Source("tone", 2.0);
    tone.SetSpatial(true);
    tone.SetDistances(4.0f, 20.0f);
    tone.SetLoop(true);
    tone.Play();
    Transform& ears = game.Find("Ears")->GetTransform();
    for (const auto& [x, level] : {std::pair{40.0f, 0.0f}, std::pair{12.0f, kToneRms / 2}, std::pair{2.0f, kToneRms}}) {
        ears.SetPosition(Vec3(x, 0, 0));
        Listen(0.1);
        EXPECT_NEAR(Listen(0.3), level, 0.01f) << "listener at " << x;
    }
}

// A sound of a place is heard from its side of the listener: the near ear
// at the distance's gain, the far ear less, never nothing; one in the
// middle, or one that is not spatial (the music), alike in both.
TEST_F(MixerTest, ASpatialSourceIsHeardFromItsSideOfTheListener) {
    AudioSource& tone = Source("tone", 2.0);
    tone.SetSpatial(true);
    tone.SetDistances(20.0f, 40.0f);  // full volume across the test's span: only the pan moves
    tone.SetLoop(true);
    tone.Play();
    AudioSource& everywhere = Source("hum", 2.0);
    everywhere.SetLoop(true);
    Transform& ears = game.Find("Ears")->GetTransform();
    struct Case {
        float earsAt;
        float left, right;
    };
    const float far = kToneRms * (1.0f - AudioSystem::kWidestPan * 10.0f / 40.0f);
    for (const Case& c : {Case{-10.0f, far, kToneRms}, Case{10.0f, kToneRms, far}, Case{0.0f, kToneRms, kToneRms}}) {
        ears.SetPosition(Vec3(c.earsAt, 0, 0));
        Listen(0.1);
        const size_t from = heard.size();
        Listen(0.3);
        EXPECT_NEAR(Rms(heard, from), c.left, 0.01f) << "left ear, listener at " << c.earsAt;
        EXPECT_NEAR(Rms(heardRight, from), c.right, 0.01f) << "right ear, listener at " << c.earsAt;
    }
    tone.Stop();
    everywhere.Play();
    ears.SetPosition(Vec3(10.0f, 0, 0));
    Listen(0.1);
    const size_t from = heard.size();
    Listen(0.3);
    EXPECT_GT(Rms(heard, from), 0.01f);
    EXPECT_FLOAT_EQ(Rms(heard, from), Rms(heardRight, from)) << "a sound of no place sits in the middle";
}

TEST_F(MixerTest, PauseHoldsTheSoundAndStopEndsItWithoutAClick) {
    AudioSource& tone = Source("tone", 2.0);
    tone.Play();
    EXPECT_GT(Listen(0.2), 0.3f);
    tone.Pause();
    Listen(0.05);
    EXPECT_EQ(Listen(0.2), 0.0f) << "a paused source is silent";
    tone.Play();
    EXPECT_GT(Listen(0.2), 0.3f);

    const size_t stopped = heard.size();
    tone.Stop();
    Listen(0.2);
    float largestStep = 0.0f;
    for (size_t i = stopped; i + 1 < heard.size(); ++i) largestStep = std::max(largestStep, std::abs(heard[i + 1] - heard[i]));
    EXPECT_LT(largestStep, 0.08f) << "a 441 Hz tone at 0.5 moves at most 0.032 a sample; a cut would jump by up to 0.5";
    EXPECT_EQ(Rms(heard, heard.size() - kSampleRate / 10), 0.0f);
}

TEST_F(MixerTest, SourcesLeavingTheWorldOrWithoutAListenerFallSilent) {
    AudioSource& disabled = Source("tone", 2.0);
    AudioSource& hidden = Source("tone", 2.0);
    AudioSource& destroyed = Source("tone", 2.0);
    for (AudioSource* source : {&disabled, &hidden, &destroyed}) source->Play();
    EXPECT_GT(Listen(0.2), 0.5f);
    disabled.SetEnabled(false);
    hidden.Object().SetActive(false);
    game.Destroy(destroyed.Object());
    Listen(0.1);
    EXPECT_EQ(Listen(0.2), 0.0f);

    Source("tone", 2.0).Play();
    game.Destroy(*game.Find("Ears"));
    Listen(0.1);
    EXPECT_EQ(Listen(0.2), 0.0f) << "nobody listens";
}

TEST_F(MixerTest, ALoopSoundsOnPastTheEndOfItsSoundAndAOneShotEndsWithIt) {
    AudioSource& hum = Source("hum", 3.0);
    hum.SetLoop(true);
    hum.Play();
    Listen(0.1);
    for (int second = 0; second < 3; ++second) EXPECT_GT(Listen(0.25), 0.1f) << "the 0.5 s hum, " << second;

    AudioSource& click = Source("click", 1.0);
    hum.Stop();
    click.Play();
    Listen(0.2);
    EXPECT_EQ(Listen(0.5), 0.0f) << "the click lasts 50 ms of its declared second";
}

TEST_F(MixerTest, AClipWithoutARecipeStaysSilentAndIsNamedOnce) {
    AudioSource& unknown = Source("no such sound");
    unknown.Play();
    Listen(0.1);
    unknown.Play();
    EXPECT_EQ(Listen(0.1), 0.0f);
    EXPECT_TRUE(unknown.IsPlaying()) << "the model plays on regardless";
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("'no such sound' has no recipe"), std::string::npos) << said[0];
}

TEST_F(MixerTest, MoreSoundsThanVoicesDropTheNewestAndNeverCrash) {
    for (int i = 0; i < Mixer::kVoices + 8; ++i) Source("tone", 2.0).Play();
    Listen(0.1);
    EXPECT_EQ(output->SoundingVoices(), Mixer::kVoices);
}

TEST_F(MixerTest, MusicIsRenderedWhenFirstHeard) {
    if (FindSoundFont(DefaultSoundFontPaths()).empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    AudioSource& theme = Source("theme", 120.0);
    theme.SetLoop(true);
    theme.SetVolume(0.0f);
    theme.Play();
    Listen(0.2);
    EXPECT_EQ(output->Bank().Rendered("theme"), nullptr) << "a slot nobody hears costs nothing yet";
    theme.SetVolume(1.0f);
    EXPECT_GT(Listen(0.5), 0.05f);
    EXPECT_TRUE(said.empty());
}

// A piece is 10 MB a minute: it is held only while a slot is heard playing
// it, whichever way the slot falls silent, and rendered again, the same,
// when it is heard once more.
TEST_F(MixerTest, MusicIsHeldOnlyWhileItIsHeard) {
    if (FindSoundFont(DefaultSoundFontPaths()).empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    AudioSource& theme = Source("theme", 120.0);
    theme.SetLoop(true);
    struct Way {
        const char* name;
        void (*silence)(AudioSource&);
    };
    const Way ways[] = {
        {"stopped", [](AudioSource& slot) { slot.Stop(); }},
        {"faded to volume 0", [](AudioSource& slot) { slot.SetVolume(0.0f); }},
    };
    std::vector<int16_t> first;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        theme.SetVolume(1.0f);
        theme.Play();
        EXPECT_GT(Listen(0.3), 0.05f);
        {
            const PcmRef piece = output->Bank().Rendered("theme");
            ASSERT_NE(piece, nullptr);
            if (first.empty()) first = piece->samples;
            EXPECT_EQ(piece->samples, first) << "rendered again, the same";
        }
        way.silence(theme);
        Listen(0.05);  // the voice's fade
        EXPECT_LT(Listen(0.1), 1e-4f);
        EXPECT_EQ(output->Bank().Rendered("theme"), nullptr) << "let go once no voice plays it";
    }
    EXPECT_TRUE(said.empty());
}

class MusicAhead : public MixerTest {
protected:
    MusicAhead() : MixerTest({}, true) {}
};

// The window's way: the piece renders on a thread of its own while the game
// runs on, and the voice joins where the model has got to once it is ready.
TEST_F(MusicAhead, APieceJoinsInOnceItIsReady) {
    if (FindSoundFont(DefaultSoundFontPaths()).empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    AudioSource& theme = Source("theme", 120.0);
    theme.SetLoop(true);
    theme.SetVolume(0.0f);
    theme.Play();
    Listen(0.2);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Listen(0.1);
    EXPECT_EQ(output->Bank().Rendered("theme"), nullptr) << "a slot nobody hears is not rendered ahead";
    theme.SetVolume(1.0f);
    float level = 0.0f;
    for (int tries = 0; tries < 200 && level < 0.05f; ++tries) {
        level = Listen(0.05);
        if (level < 0.05f) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_GT(level, 0.05f) << "heard within 10 s";
    EXPECT_NE(output->Bank().Rendered("theme"), nullptr);
    theme.Stop();
    Listen(0.1);
    EXPECT_EQ(output->Bank().Rendered("theme"), nullptr) << "let go once stopped";
}

class WithoutASoundFont : public MixerTest {
protected:
    WithoutASoundFont() : MixerTest({"/nonexistent/font.sf2"}) {}
};

TEST_F(WithoutASoundFont, TheGamePlaysOnWithoutMusicAndSaysSoOnce) {
    AudioSource& theme = Source("theme", 120.0);
    AudioSource& again = Source("theme", 120.0);
    theme.Play();
    again.Play();
    Source("tone", 2.0).Play();
    Listen(0.2);
    EXPECT_NEAR(Listen(0.3), kToneRms, 0.01f) << "effects sound on";
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("no General MIDI SoundFont (looked for /nonexistent/font.sf2); the game plays on without music"),
              std::string::npos)
        << said[0];
}

}  // namespace
}  // namespace lumivar
