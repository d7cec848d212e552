#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>

#include "app/desktop/audio.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

// The window's sound on SDL's dummy device, which pulls samples in time but
// plays nothing: the device is fed from the game's one mixer.
TEST(DesktopAudio, TheDeviceIsFedByTheGamesOneMixer) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::TestGame game;
    game.SetContentRoot(std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/sounds");
    game.AddModule(std::make_unique<AudioSystem>());
    DesktopAudio& audio = game.AddModule(std::make_unique<DesktopAudio>(game));
    ASSERT_TRUE(audio.HasDevice()) << "the dummy sound device did not open";
    EXPECT_EQ(&audio.Output(), game.FindModule<AudioOutput>()) << "nothing mixes twice";

    game.CreateObject("Ears").AddComponent<AudioListener>();
    AudioSource& tone = game.CreateObject("Tone").AddComponent<AudioSource>();
    tone.SetClip(AudioClip("tone", 2.0));
    tone.Play();
    // The window renders its sounds on the bank's own thread: the tone joins
    // in once it is ready, never holding a frame up.
    for (int frames = 0; frames < 300 && audio.Output().SoundingVoices() == 0; ++frames) {
        game.RunFrame(testing::kFrame);
        if (audio.Output().SoundingVoices() == 0) SDL_Delay(5);
    }
    EXPECT_EQ(audio.Output().SoundingVoices(), 1);
    tone.Stop();
    game.RunFrame(testing::kFrame);
    SDL_Delay(60);  // the device's thread mixes the stop's fade
    EXPECT_EQ(audio.Output().SoundingVoices(), 0);
}

}  // namespace
}  // namespace lumivar
