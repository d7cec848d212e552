/*
 * Drives AudioSystem inside a small test game: each test creates objects with listener and source
 * components, runs frames where time matters, and compares what the system reports. Two kinds of
 * answer are checked. The gain and volume queries reflect a change at once, with no frame in
 * between, while a poll fills a list of voices, a snapshot of the live sources for a playback
 * backend. The fixture's one voice buffer is passed to each poll, so a result that must outlast
 * the next poll has to be copied.
 */
#include "platform/audio/audio_system.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_types.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::RunFrames;
using testing::TestGame;

class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() {
        RegisterAudioTypes(game.Types());
        audio = &game.AddModule(std::make_unique<AudioSystem>());
    }

    AudioSource& MakeSource(const std::string& name, double length) {
        AudioSource& source = game.CreateObject(name).AddComponent<AudioSource>();
        source.SetClip(AudioClip(name, length));
        return source;
    }

    // Polls anew on each call and finds the entry by the source's address. The result points into
    // voices and can be invalidated by the next call, so copy the voice when comparing two
    // moments. Null means that the source is not listed.
    const AudioVoice* VoiceOf(const AudioSource& source) {
        audio->Poll(voices);
        for (const AudioVoice& voice : voices)
            if (voice.source.Get() == &source) return &voice;
        return nullptr;
    }

    TestGame game;
    // Borrowed: the game owns the module, so this pointer is good only as long as game lives.
    AudioSystem* audio = nullptr;
    std::vector<AudioVoice> voices;
};

TEST_F(AudioSystemTest, ListenerVolumeIsClampedToZeroToOne) {
    struct Case {
        float set;
        float expected;
    };
    // Exact comparison works because a value in range comes back unchanged and one outside becomes
    // the bound itself: 0.3 stays the same float, 1.7 is stored as 1 and -0.5 as 0.
    for (const Case c : {Case{-0.5f, 0.0f}, Case{0.0f, 0.0f}, Case{0.3f, 0.3f}, Case{1.0f, 1.0f}, Case{1.7f, 1.0f}}) {
        audio->SetListenerVolume(c.set);
        EXPECT_EQ(audio->ListenerVolume(), c.expected) << "set " << c.set;
    }
}

TEST_F(AudioSystemTest, OnlyALiveListenerHears) {
    audio->SetListenerVolume(0.6f);
    // Without a listener the output is silent whatever the volume; the 0.6 is kept and shows up as
    // soon as one is live.
    EXPECT_EQ(audio->OutputGain(), 0.0f);

    AudioListener& character = game.CreateObject("Character").AddComponent<AudioListener>();
    AudioListener& fox = game.CreateObject("Fox").AddComponent<AudioListener>();
    fox.SetEnabled(false);
    EXPECT_EQ(audio->LiveListenerCount(), 1);
    EXPECT_EQ(audio->OutputGain(), 0.6f);

    // The soul transfer: the character's listener goes, the fox's comes.
    character.SetEnabled(false);
    EXPECT_EQ(audio->OutputGain(), 0.0f);
    fox.SetEnabled(true);
    fox.SetEnabled(true);  // no change, no double count
    EXPECT_EQ(audio->LiveListenerCount(), 1);
    // Destroying an enabled listener must lower the count as well, without a SetEnabled(false)
    // before it.
    game.DestroyImmediate(fox.Object());
    EXPECT_EQ(audio->LiveListenerCount(), 0);
}

TEST_F(AudioSystemTest, PollListsLiveSourcesWithWhatABackendNeeds) {
    AudioSource& music = game.CreateObject("Music").AddComponent<AudioSource>();
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(AudioClip::Create("Title", 95.5, "audio/title.ogg", clip, error)) << error;
    music.SetClip(clip);
    music.SetLoop(true);
    music.SetVolume(0.47f);
    AudioSource& disabled = MakeSource("Disabled", 1.0);
    // The disabled source has a clip too, so the single voice expected below shows that being
    // enabled decides who is listed.
    disabled.SetEnabled(false);

    music.Play();
    RunFrames(game, 30);

    audio->Poll(voices);
    ASSERT_EQ(voices.size(), 1u);
    const AudioVoice& voice = voices[0];
    EXPECT_EQ(voice.source.Get(), &music);
    EXPECT_EQ(voice.clip.File(), "audio/title.ogg");
    EXPECT_EQ(voice.volume, 0.47f);
    EXPECT_TRUE(voice.playing);
    EXPECT_FALSE(voice.paused);
    EXPECT_TRUE(voice.loop);
    // A frame is a sixtieth of a second here, so 30 frames bring the position to 0.5.
    EXPECT_NEAR(voice.position, 0.5, 1e-4);
}

// The ears stand on the camera, far in front of the play plane: only the
// distance across the plane (x, y) counts, linearly between the two distances.
TEST_F(AudioSystemTest, ASpatialSourceFadesByItsDistanceAcrossThePlaneToTheListener) {
    // If depth counted, the 33 units to the play plane would already exceed the far distance of 20
    // and every gain would be 0.
    game.CreateObject("Main Camera").AddComponent<AudioListener>().Object().GetTransform().SetPosition(Vec3(0, 0, -33));
    AudioSource& digging = MakeSource("Digging", 30.0);
    digging.SetSpatial(true);
    digging.SetDistances(4.0f, 20.0f);
    AudioSource& music = MakeSource("Music", 30.0);

    struct Case {
        Vec3 position;
        float gain;
    };
    // Full gain up to 4, none from 20 on. The point (9.6, 7.2) is 12 away, giving (20 - 12) / (20
    // - 4) = 0.5; (0, -19) gives 1 / 16 = 0.0625, and its z of 5 changes nothing.
    for (const Case c : {Case{{0, 0, 0}, 1.0f}, Case{{-4, 0, 0}, 1.0f}, Case{{9.6f, 7.2f, 0}, 0.5f},
                         Case{{0, -19, 5}, 0.0625f}, Case{{20, 0, 0}, 0.0f}, Case{{57.5f, 58.8f, 0}, 0.0f}}) {
        digging.Object().GetTransform().SetPosition(c.position);
        music.Object().GetTransform().SetPosition(c.position);
        EXPECT_NEAR(audio->DistanceGain(digging), c.gain, 1e-5f) << c.position.x << ", " << c.position.y;
        EXPECT_EQ(audio->DistanceGain(music), 1.0f) << "music is heard everywhere";
    }
}

TEST_F(AudioSystemTest, TheNearestLiveListenerHearsAndWhatIsHeardIsVolumeTimesDistanceTimesOutput) {
    AudioSource& digging = MakeSource("Digging", 30.0);
    digging.SetSpatial(true);
    digging.SetDistances(0.0f, 10.0f);
    digging.SetVolume(0.5f);
    digging.Object().GetTransform().SetPosition(Vec3(50, 0, 0));
    audio->SetListenerVolume(0.8f);
    EXPECT_EQ(audio->DistanceGain(digging), 0.0f) << "no one to hear it";

    AudioListener& camera = game.CreateObject("Main Camera").AddComponent<AudioListener>();
    AudioListener& fox = game.CreateObject("Fox").AddComponent<AudioListener>();
    // The fox is 5 away in a range of 10, which gives 0.5; the camera at the origin is 50 away and
    // would give 0. A result of 0.5 therefore proves that the nearest listener was chosen, not the
    // first one created.
    fox.Object().GetTransform().SetPosition(Vec3(45, 0, 0));
    EXPECT_FLOAT_EQ(audio->DistanceGain(digging), 0.5f) << "the fox is the nearer";
    EXPECT_EQ(audio->HeardVolume(digging), 0.0f) << "not playing";

    digging.Play();
    EXPECT_FLOAT_EQ(audio->HeardVolume(digging), 0.5f * 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(VoiceOf(digging)->distanceGain, 0.5f);

    fox.SetEnabled(false);
    EXPECT_EQ(audio->HeardVolume(digging), 0.0f) << "the camera, 50 away, hears nothing";
    // Now 2 away, so the distance gain is 1 - 2 / 10 = 0.8 and the heard volume 0.5 * 0.8 * 0.8 =
    // 0.32.
    camera.Object().GetTransform().SetPosition(Vec3(52, 0, 0));
    EXPECT_FLOAT_EQ(audio->HeardVolume(digging), 0.5f * 0.8f * 0.8f) << "it follows the listener";
    // Being out of earshot only silenced the source; it kept playing and came back without another
    // Play.
    EXPECT_TRUE(digging.IsPlaying());
}

TEST_F(AudioSystemTest, CountersTellABackendThatASoundRestartedOrEnded) {
    AudioSource& step = MakeSource("Step", 0.5);
    step.Play();
    // Copied by value, since the next VoiceOf refills the buffer this voice lies in.
    const AudioVoice first = *VoiceOf(step);

    RunFrames(game, 10);
    step.Play();  // cut off and started again between two polls
    const AudioVoice restarted = *VoiceOf(step);
    // Ten frames are a sixth of a second, well inside the half-second clip, so the voice is
    // playing in both polls. Only the changed startCount gives the restart away.
    EXPECT_NE(restarted.startCount, first.startCount);
    EXPECT_TRUE(restarted.playing);

    RunFrames(game, 30);  // runs out
    const AudioVoice ended = *VoiceOf(step);
    // Running out changes stopCount alone, so a backend can tell an end from a new start.
    EXPECT_EQ(ended.startCount, restarted.startCount);
    EXPECT_NE(ended.stopCount, restarted.stopCount);
    EXPECT_FALSE(ended.playing);

    RunFrames(game, 5);
    EXPECT_EQ(VoiceOf(step)->stopCount, ended.stopCount);  // nothing new
}

TEST_F(AudioSystemTest, RemovingASourceKeepsTheOthersAdvancing) {
    AudioSource& a = MakeSource("A", 10.0);
    AudioSource& b = MakeSource("B", 10.0);
    AudioSource& c = MakeSource("C", 10.0);
    for (AudioSource* source : {&a, &b, &c}) source->Play();

    // The first source is destroyed and the second disabled, so the last one must keep advancing
    // although both entries ahead of it have left the live list.
    game.DestroyImmediate(a.Object());
    b.SetEnabled(false);
    EXPECT_EQ(audio->LiveSourceCount(), 1u);
    RunFrames(game, 6);
    EXPECT_NEAR(c.Time(), 0.1f, 1e-4f);

    b.SetEnabled(true);
    b.Play();
    RunFrames(game, 6);
    EXPECT_EQ(audio->LiveSourceCount(), 2u);
    // b was disabled before any frame ran, so its 0.1 is just these 6 frames at 60 a second; c has
    // run 12 and stands at 0.2.
    EXPECT_NEAR(b.Time(), 0.1f, 1e-4f);
    EXPECT_NEAR(c.Time(), 0.2f, 1e-4f);
    ASSERT_NE(VoiceOf(b), nullptr);
    EXPECT_EQ(VoiceOf(a), nullptr);
}

TEST_F(AudioSystemTest, SourcesKeptAcrossALoadPlayOn) {
    game.RegisterScene(0, [](Game& g, std::string&) {
        g.CreateObject("Scenery");
        return true;
    });
    std::string error;
    ASSERT_TRUE(game.LoadSceneNow(0, error)) << error;

    AudioSource& music = MakeSource("MusicManager", 60.0);
    game.KeepAcrossLoads(music.Object());
    AudioSource& ambience = MakeSource("Ambience", 60.0);
    music.Play();
    ambience.Play();
    RunFrames(game, 30);

    ASSERT_TRUE(game.LoadSceneNow(0, error)) << error;
    RunFrames(game, 30);
    EXPECT_TRUE(music.IsPlaying());
    // 30 frames before the load and 30 after make one second, so the load neither restarted nor
    // paused the clip.
    EXPECT_NEAR(music.Time(), 1.0f, 1e-4f);
    // Ambience was not kept, so it went with the old scene and only the music is still live.
    EXPECT_EQ(audio->LiveSourceCount(), 1u);
}

}  // namespace
}  // namespace lumivar
