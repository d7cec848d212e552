/*
 * Checks that what the audio model plays reaches the mixer's channels with the right volume and
 * state. The fixture writes a short tone to a temporary folder, opens a backend on the dummy
 * driver and adds a listener. Tests change sources or the listener through the model, run a frame
 * so the change can reach the backend, then compare the backend's own channel list with what
 * SDL_mixer reports. The last test opens no device and checks that the model keeps time without
 * one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <SDL.h>

#include "app/desktop/audio.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

// One second of a quiet 440 Hz tone, 16-bit mono PCM.
void WriteTone(const std::filesystem::path& path) {
    constexpr uint32_t kRate = 22050;
    std::vector<int16_t> samples(kRate);
    // The sign flips every 25 samples, so a cycle is 50 samples and the tone has 22050 / 50 = 441
    // cycles a second.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i / 25) % 2 ? 2000 : -2000);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts the bytes after this field: 4 for WAVE, 8 + 16 for the format chunk, 8
    // for the data header, then the samples, here 36 + 44100 = 44136.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    // Bytes per second must agree with the two fields after it: a mono 16-bit sample takes 2
    // bytes, so 22050 * 2 = 44100.
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

// The mixer on SDL's dummy device, which plays in time but makes no sound.
class DesktopAudioTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side from sharing, and then deleting,
    // one folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("lumivar-desktop-audio-" + std::to_string(::getpid()));
    testing::TestGame game;
    AudioSystem& model = game.AddModule(std::make_unique<AudioSystem>());
    DesktopAudio* backend = nullptr;
    std::vector<DesktopAudio::Channel> sounding;

    void SetUp() override {
        std::filesystem::create_directories(folder);
        WriteTone(folder / "tone.wav");
        game.SetContentRoot(folder.string());
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Created here and not in a member initializer, because SDL reads the driver name when the
        // device is opened.
        backend = &game.AddModule(std::make_unique<DesktopAudio>(game));
        // A fatal failure here makes gtest skip the test body, so the tests can use the backend
        // without checking it; TearDown still runs.
        ASSERT_TRUE(backend->HasDevice()) << "the dummy sound device did not open";
        // The mixer stamps a pause with SDL's tick count, and a pause stamped
        // at tick 0 (the first millisecond after the device opened) reads as
        // no pause: these tests step frames far faster than a player would.
        SDL_Delay(2);
        game.CreateObject("Listener").AddComponent<AudioListener>();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    AudioSource& AddSource(const std::string& file) {
        AudioSource& source = game.CreateObject("Source").AddComponent<AudioSource>();
        AudioClip clip("silent", 1.0);
        if (!file.empty()) {
            std::string error;
            EXPECT_TRUE(AudioClip::Create("tone", 1.0, file, clip, error)) << error;
        }
        source.SetClip(clip);
        return source;
    }

    // Refills the shared snapshot. Reading `sounding` directly afterwards sees that same snapshot,
    // so call this again after each frame that may change it.
    const std::vector<DesktopAudio::Channel>& Sounding() {
        backend->Sounding(sounding);
        return sounding;
    }
    void Frame() { game.RunFrame(testing::kFrame); }
};

TEST_F(DesktopAudioTest, APlayingSourceSoundsAtItsVolumeTimesTheListenerVolume) {
    AudioSource& source = AddSource("tone.wav");
    source.SetVolume(0.5f);
    model.SetListenerVolume(0.5f);
    source.Play();
    Frame();
    ASSERT_EQ(Sounding().size(), 1u);
    // 0.5 * 0.5 leaves a quarter of the mixer's full 128, which is 32.
    EXPECT_EQ(sounding[0].volume, MIX_MAX_VOLUME / 4);
    // A volume of -1 asks for the channel's volume without changing it.
    EXPECT_EQ(Mix_Volume(sounding[0].channel, -1), MIX_MAX_VOLUME / 4);
    EXPECT_TRUE(Mix_Playing(sounding[0].channel));

    model.SetListenerVolume(0.25f);  // the settings' volume slider, while it plays
    Frame();
    EXPECT_EQ(Mix_Volume(Sounding()[0].channel, -1), MIX_MAX_VOLUME / 8);
    source.SetVolume(1.0f);  // a fade's last step
    Frame();
    EXPECT_EQ(Mix_Volume(Sounding()[0].channel, -1), MIX_MAX_VOLUME / 4);
}

TEST_F(DesktopAudioTest, ASpatialSourceGrowsLouderAsTheListenerNearsIt) {
    AudioSource& source = AddSource("tone.wav");
    source.SetSpatial(true);
    source.SetDistances(4.0f, 20.0f);
    source.SetLoop(true);
    source.Object().GetTransform().SetPosition(Vec3(40, 0, 0));
    source.Play();
    Frame();
    ASSERT_EQ(Sounding().size(), 1u) << "far away it plays on, unheard";
    EXPECT_EQ(Mix_Volume(sounding[0].channel, -1), 0);

    Transform& listener = game.Find("Listener")->GetTransform();
    // With distances 4 and 20, a listener at 28 is 12 away and hears (20 - 12) / (20 - 4) = half;
    // at 37 it is 3 away, inside the near distance, and hears full volume.
    for (const auto& [x, volume] : {std::pair{28.0f, MIX_MAX_VOLUME / 2}, std::pair{37.0f, MIX_MAX_VOLUME}}) {
        listener.SetPosition(Vec3(x, 0, 0));
        Frame();
        EXPECT_EQ(Mix_Volume(Sounding().at(0).channel, -1), volume) << "listener at " << x;
    }
}

TEST_F(DesktopAudioTest, PauseHoldsAndStopSilences) {
    AudioSource& source = AddSource("tone.wav");
    source.Play();
    Frame();
    const int channel = Sounding().at(0).channel;

    source.Pause();
    Frame();
    EXPECT_TRUE(Mix_Paused(channel));

    source.Play();  // from the start again
    Frame();
    // The channel is read afresh, so the restart is free to land on another one.
    ASSERT_EQ(Sounding().size(), 1u);
    EXPECT_FALSE(Mix_Paused(sounding[0].channel));
    EXPECT_TRUE(Mix_Playing(sounding[0].channel));

    source.Stop();
    Frame();
    EXPECT_TRUE(Sounding().empty());
    EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(DesktopAudioTest, SourcesLeavingTheWorldFallSilent) {
    AudioSource& disabled = AddSource("tone.wav");
    AudioSource& hidden = AddSource("tone.wav");
    AudioSource& destroyed = AddSource("tone.wav");
    for (AudioSource* source : {&disabled, &hidden, &destroyed}) source->Play();
    Frame();
    ASSERT_EQ(Sounding().size(), 3u);

    disabled.SetEnabled(false);
    hidden.Object().SetActive(false);
    // The `destroyed` reference must not be used from here on.
    game.Destroy(destroyed.Object());
    Frame();
    Frame();
    EXPECT_TRUE(Sounding().empty());
    // Channel -1 makes SDL_mixer count the playing channels, which also catches one the backend
    // had forgotten.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(DesktopAudioTest, ClipsWithoutASoundFileStaySilent) {
    AddSource("").Play();
    AudioSource& missing = AddSource("missing.ogg");
    missing.Play();
    Frame();
    // Playing the missing clip a second time is what puts the single log line expected below to
    // the test.
    missing.Play();
    Frame();
    EXPECT_TRUE(Sounding().empty());
    EXPECT_TRUE(missing.IsPlaying()) << "the model plays on regardless";
    int said = 0;
    for (const std::string& line : game.Log().Lines()) said += line.find("missing.ogg") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(DesktopAudioTest, WithoutAListenerNothingIsHeard) {
    // The source stays listed at volume 0 below: losing the listener mutes it but does not drop
    // it.
    game.Destroy(*game.Find("Listener"));
    Frame();
    AudioSource& source = AddSource("tone.wav");
    source.Play();
    Frame();
    ASSERT_EQ(Sounding().size(), 1u);
    EXPECT_EQ(Mix_Volume(sounding[0].channel, -1), 0);
}

// A plain TEST, since the fixture's SetUp would select the dummy driver and require a device.
TEST(DesktopAudioWithoutDevice, SaysSoOnceAndTheModelRunsOn) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::TestGame game;
    game.AddModule(std::make_unique<AudioSystem>());
    DesktopAudio& backend = game.AddModule(std::make_unique<DesktopAudio>(game));
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(backend.HasDevice());
    EXPECT_TRUE(game.Log().Contains("no sound device"));
    game.CreateObject("Listener").AddComponent<AudioListener>();
    AudioSource& source = game.CreateObject("Source").AddComponent<AudioSource>();
    source.SetClip(AudioClip("music", 2.0));
    source.Play();
    testing::RunFrames(game, 30);
    EXPECT_TRUE(source.IsPlaying());
    // With no device open, the source's time can only have come from the game's frames.
    EXPECT_GT(source.Time(), 0.4f);
}

}  // namespace
}  // namespace lumivar
