/*
 * Checks when an audio source plays, what position it reports and which settings it accepts. Play,
 * Pause, Stop and leaving the world change the state within the call, while the AudioSystem module
 * moves the position on once per frame, in real time and not in scaled game time. Most expected
 * positions are therefore frame counts divided by 60. Trace lines and log lines serve as the
 * record of plays and refusals, and they add up over a whole test because its sources share one
 * game.
 */
#include "platform/audio/audio_source.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/audio/audio_types.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::RunFrames;
using testing::TestGame;

constexpr float kTolerance = 1e-4f;

// Moves on by one character after each hit, so overlapping matches count as well: "aa" occurs
// twice in "aaa".
int CountOccurrences(const std::string& text, const std::string& needle) {
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The game takes ownership of the module; the audio member only points to it and is valid as
    // long as the game is.
    AudioSourceTest() {
        RegisterAudioTypes(game.Types());
        audio = &game.AddModule(std::make_unique<AudioSystem>());
    }

    // A source built in a batch, so its fields are set before it goes live.
    AudioSource& MakeSource(const std::string& name, double clipLength, bool loop = false,
                            bool playOnEnable = false, bool active = true) {
        // With playOnEnable set, the source starts as it goes live, so the clip and flags must be
        // in place before the batch finishes. Such a source is already playing on return, unless
        // active is false. The clip takes the object's name.
        game.BeginBatch();
        SceneObject& object = game.CreateObject(name);
        object.SetActive(active);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.SetClip(AudioClip(name, clipLength));
        source.SetLoop(loop);
        source.SetPlayOnEnable(playOnEnable);
        game.FinishBatch();
        return source;
    }

    TestGame game;
    AudioSystem* audio = nullptr;
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthThenStopsUnlessItLoops) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "one shot");
        AudioSource& source = MakeSource(loop ? "Loop" : "Shot", 2.0, loop);
        source.Play();

        // At 60 frames a second, 119 frames are 1.983 s, just short of the 2 s clip. Frame 120
        // ends it: the one shot stops and rewinds, while the loop wraps to 0 and stands at 0.5
        // after 30 more.
        RunFrames(game, 119);  // 1.983 s
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_NEAR(source.Time(), 119.0f / 60.0f, kTolerance);

        RunFrames(game, 1);  // 2 s of play
        EXPECT_EQ(source.IsPlaying(), loop);
        EXPECT_NEAR(source.Time(), 0.0f, kTolerance);

        RunFrames(game, 30);
        EXPECT_EQ(source.IsPlaying(), loop);
        EXPECT_NEAR(source.Time(), loop ? 0.5f : 0.0f, kTolerance);
    }
}

// Plays its source in the first OnFrame and records what the source reports
// in every later OnFrame, with the game time.
class PlayProbe : public Behaviour {
public:
    // Has to be set before the first frame runs, since OnFrame plays it without a check.
    Ref<AudioSource> source;
    // A negative value means that Play has not been called yet; game time starts at 0 or later, so
    // it cannot be mistaken for a real start.
    double startedAt = -1.0;
    double lastSeenPlaying = -1.0;
    float positionAtLastSeen = 0.0f;

    void OnFrame() override {
        const double now = GetGame().GetTime().GameTime();
        if (startedAt < 0.0) {
            source->Play();
            startedAt = now;
        } else if (source->IsPlaying()) {
            lastSeenPlaying = now;
            positionAtLastSeen = source->Time();
        }
    }
};

TEST_F(AudioSourceTest, InHooksThePositionIsTheRealTimeSincePlay) {
    AudioSource& source = MakeSource("Jingle", 2.0);
    PlayProbe& probe = game.CreateObject("Probe").AddComponent<PlayProbe>();
    probe.source = source.SelfRef<AudioSource>();

    // 200 frames run well past the 120 that the clip lasts. Once it has stopped, the probe no
    // longer updates its fields, so they keep the last frame in which it was heard, 119 frames
    // after the play. Game time can be compared with the clip's position here because the time
    // scale is left alone.
    RunFrames(game, 200);
    ASSERT_GE(probe.startedAt, 0.0);
    // Seen playing in every frame up to, not including, the one 2 s after the play.
    EXPECT_NEAR(probe.lastSeenPlaying - probe.startedAt, 119.0 / 60.0, 1e-6);
    EXPECT_NEAR(probe.positionAtLastSeen, 119.0f / 60.0f, kTolerance);
}

// Stands in for an input module that plays a sound from a UI click, which
// happens in the same phase as the mixer's step but before it.
class PlayDuringLatch : public EngineModule {
public:
    // Plays only in the frame whose count equals the given number, so the source starts once.
    explicit PlayDuringLatch(Ref<AudioSource> source, unsigned long long frame) : source_(source), frame_(frame) {}
    void LatchInput(Game& game) override {
        if (game.GetTime().FrameCount() == frame_) source_->Play();
    }

private:
    Ref<AudioSource> source_;
    unsigned long long frame_;
};

// The source also exists before the AudioSystem is added: it joins at its play.
TEST(AudioSourceOrderTest, SourceStartedEarlierInTheFrameIsNotAdvancedByThatFrame) {
    // Builds its own game because the fixture adds the AudioSystem at once, and here the order
    // matters. PlayDuringLatch is added first so that it runs before the mixer's step in frame 3.
    // That step must not count a frame for a sound that has only just begun, so the position is 0
    // after frame 3 and 1/60 after frame 4.
    TestGame game;
    game.BeginBatch();
    AudioSource& source = game.CreateObject("Click").AddComponent<AudioSource>();
    source.SetClip(AudioClip("Click", 1.0));
    game.FinishBatch();
    game.AddModule(std::make_unique<PlayDuringLatch>(source.SelfRef<AudioSource>(), 3));
    game.AddModule(std::make_unique<AudioSystem>());

    RunFrames(game, 3);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    RunFrames(game, 1);
    EXPECT_NEAR(source.Time(), 1.0f / 60.0f, kTolerance);
}

TEST_F(AudioSourceTest, PlayAfterPauseStartsFromTheBeginning) {
    AudioSource& source = MakeSource("Melody", 10.0);
    source.Play();
    RunFrames(game, 30);

    source.Pause();
    RunFrames(game, 30);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    EXPECT_NEAR(source.Time(), 0.5f, kTolerance);  // held while paused

    // Play restarts and does not resume: the held 0.5 s is dropped, and six more frames give 0.1
    // instead of 0.6.
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.IsPaused());
    EXPECT_EQ(source.Time(), 0.0f);
    RunFrames(game, 6);
    EXPECT_NEAR(source.Time(), 0.1f, kTolerance);
}

TEST_F(AudioSourceTest, StopEndsPlayingOrPausingAndRewinds) {
    AudioSource& source = MakeSource("Drag", 10.0);
    source.Play();
    RunFrames(game, 30);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);

    source.Play();
    RunFrames(game, 30);
    source.Pause();
    source.Stop();
    EXPECT_FALSE(source.IsPaused());
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnEnableStartsWhenTheSourceGoesLive) {
    // Created active (music slots 1, 2 and 4).
    AudioSource& created = MakeSource("Created", 5.0, true, true);
    EXPECT_TRUE(created.IsPlaying());

    // Enabled later ("enable the object's own audio source (it starts playing)").
    AudioSource& enabled = MakeSource("Enabled", 5.0, false, true);
    // Disabling stops the playing that began at creation. Without this step the check after
    // enabling again would prove nothing.
    enabled.SetEnabled(false);
    EXPECT_FALSE(enabled.IsPlaying());
    enabled.SetEnabled(true);
    EXPECT_TRUE(enabled.IsPlaying());

    // Its object activated later.
    AudioSource& activated = MakeSource("Activated", 5.0, false, true, false);
    EXPECT_FALSE(activated.IsPlaying());
    activated.Object().SetActive(true);
    EXPECT_TRUE(activated.IsPlaying());

    // Not marked: going live plays nothing.
    AudioSource& unmarked = MakeSource("Unmarked", 5.0);
    unmarked.SetEnabled(false);
    unmarked.SetEnabled(true);
    EXPECT_FALSE(unmarked.IsPlaying());

    // Created, Enabled twice (at creation and when enabled again), Activated.
    EXPECT_EQ(CountOccurrences(game.TraceText(), "\"event\":\"play\""), 4);
}

TEST_F(AudioSourceTest, LeavingTheWorldStopsTheSource) {
    AudioSource& disabled = MakeSource("Disabled", 5.0);
    AudioSource& deactivated = MakeSource("Deactivated", 5.0);
    disabled.Play();
    deactivated.Play();
    RunFrames(game, 10);

    // There are two ways out of the world, the component's own switch and its object's, and both
    // must stop and rewind the source.
    disabled.SetEnabled(false);
    deactivated.Object().SetActive(false);
    EXPECT_FALSE(disabled.IsPlaying());
    EXPECT_FALSE(deactivated.IsPlaying());
    EXPECT_EQ(disabled.Time(), 0.0f);

    // Back in the world without play-on-enable: still silent.
    disabled.SetEnabled(true);
    deactivated.Object().SetActive(true);
    EXPECT_FALSE(disabled.IsPlaying());
    EXPECT_FALSE(deactivated.IsPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlayAndSaysSo) {
    AudioSource& source = MakeSource("Muted", 5.0);
    source.SetEnabled(false);
    // A refused play leaves a log line naming the object but no trace line, so the trace does not
    // count it as a play.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(CountOccurrences(game.TraceText(), "\"event\":\"play\""), 0);
    EXPECT_TRUE(game.Log().Contains("Muted"));
}

TEST_F(AudioSourceTest, MusicKeepsPlayingWhileTheGameIsPaused) {
    AudioSource& music = MakeSource("Title", 95.5, true);
    music.Play();
    // At scale 0 game time stands still, yet 60 frames still move the music on by 1 s. The next 60
    // at half speed add another full second, not 0.5.
    game.SetTimeScale(0.0f);
    RunFrames(game, 60);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.Time(), 1.0f, kTolerance);

    game.SetTimeScale(0.5f);  // slow motion does not slow the music either
    RunFrames(game, 60);
    EXPECT_NEAR(music.Time(), 2.0f, kTolerance);
}

TEST_F(AudioSourceTest, EveryPlayWritesATraceLineNamingTheObjectAndTheClip) {
    AudioSource& source = MakeSource("WagonDrag", 1.0);
    // The clip gets a name unlike the object's, so the trace check below can tell the two fields
    // apart.
    source.SetClip(AudioClip("Drag", 1.0));
    source.Play();
    RunFrames(game, 5);
    source.Play();  // a restart is a play too

    const std::string& trace = game.TraceText();
    EXPECT_EQ(CountOccurrences(trace, "{\"event\":\"play\""), 2);
    EXPECT_EQ(CountOccurrences(trace, "\"object\":\"WagonDrag\",\"clip\":\"Drag\"}"), 2);
}

TEST_F(AudioSourceTest, PlayWithoutAClipIsTracedButSilent) {
    AudioSource& source = MakeSource("Footsteps", 1.0);
    // Takes away the clip that MakeSource set. Unlike a play on a disabled source, this one still
    // leaves its trace line.
    source.SetClip(AudioClip());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(CountOccurrences(game.TraceText(), "\"object\":\"Footsteps\""), 1);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSourceButSettingTheSameOneDoesNot) {
    AudioSource& source = MakeSource("Player", 3.0);
    source.Play();
    RunFrames(game, 10);

    // Clips are compared by value, so setting an equal one does not interrupt the sound.
    source.SetClip(source.Clip());
    EXPECT_TRUE(source.IsPlaying());

    source.SetClip(AudioClip("Step2", 0.4));
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    RunFrames(game, 24);  // 0.4 s
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedWhetherSetOrWrittenRawByACurve) {
    AudioSource& source = MakeSource("Fade", 1.0);
    source.SetVolume(1.5f);
    EXPECT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-0.2f);
    EXPECT_EQ(source.Volume(), 0.0f);

    // Writing through the field's address goes around SetVolume, so the limit must also hold when
    // the volume is read: a raw 3.0 reads as 1.0. The kind is checked first because the cast to
    // float* is right only for a Float field.
    const FieldInfo* field = source.Type().FindField("volume");
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->kind, FieldKind::Float);
    *static_cast<float*>(field->address(source)) = 0.47f;
    EXPECT_EQ(source.Volume(), 0.47f);
    *static_cast<float*>(field->address(source)) = 3.0f;
    EXPECT_EQ(source.Volume(), 1.0f);
}

TEST_F(AudioSourceTest, DistancesMustRunFromZeroOrMoreUpToAGreaterFiniteMax) {
    struct Case {
        float min;
        float max;
        const char* fault;  // nullptr: valid
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The whole message is compared, so the object name here must match the one passed to
    // MakeSource below.
    const char* kMin = "village.json: object 'Hayseed': field 'minDistance': must be 0 or more";
    const char* kMax = "village.json: object 'Hayseed': field 'maxDistance': must be finite and above minDistance";
    // Equal distances fail because the maximum must be greater. NaN belongs with the bad minimums:
    // it is not below 0, but it is not 0 or more either, so the test has to be for the valid
    // range. The row with -1 and 5 reports the minimum alone.
    for (const Case c : {Case{0, 1, nullptr}, Case{4, 20, nullptr}, Case{-1, 5, kMin}, Case{nan, 5, kMin},
                         Case{5, 5, kMax}, Case{6, 5, kMax}, Case{1, inf, kMax}}) {
        SCOPED_TRACE(std::to_string(c.min) + " to " + std::to_string(c.max));
        AudioSource& source = MakeSource("Hayseed", 30.0);
        source.SetDistances(c.min, c.max);
        // Both sides are yes or no: a valid pair must have been stored and a faulty one must not.
        EXPECT_EQ(source.MinDistance() == c.min && source.MaxDistance() == c.max, c.fault == nullptr);

        // A file's values are written straight into the fields; the check after loading names them.
        const TypeInfoBase& type = *game.Types().Find<AudioSource>();
        *static_cast<float*>(type.FindField("minDistance")->address(source)) = c.min;
        *static_cast<float*>(type.FindField("maxDistance")->address(source)) = c.max;
        std::vector<std::string> errors;
        source.AfterLoad("village.json", errors);
        EXPECT_EQ(errors, c.fault == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.fault});
    }
    // Five of the seven rows are faulty, and SetDistances logs one line for each. AfterLoad
    // reports through its errors list instead, or the count would be higher.
    EXPECT_EQ(game.Log().Lines().size(), 5u) << "each refusal says so";
}

TEST_F(AudioSourceTest, ClipEventsAndButtonsCanPlayAndStopByName) {
    AudioSource& source = MakeSource("Gate", 4.0);
    // The result of 1 stands for the one source on the object that took the call by name.
    EXPECT_EQ(game.SendOperation(source.Object(), "Play", {}), 1);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(game.SendOperation(source.Object(), "Pause", {}), 1);
    EXPECT_TRUE(source.IsPaused());
    EXPECT_EQ(game.SendOperation(source.Object(), "Stop", {}), 1);
    EXPECT_FALSE(source.IsPaused());
}

TEST_F(AudioSourceTest, SpawnedCopyTakesTheSettingsNotThePlayingState) {
    AudioSource& original = MakeSource("Template", 4.0, true);
    original.SetVolume(0.25f);
    original.SetSpatial(true);
    original.SetDistances(2.0f, 9.0f);
    original.Play();
    RunFrames(game, 10);

    // The template does not play on enable, so a copy found playing could only have taken over the
    // original's state. The original is 10 frames into its clip, which makes a copied position
    // show up as well.
    SceneObject& copy = game.Spawn(original.Object(), Vec3(0.0f), kIdentityRotation);
    const AudioSource* spawned = copy.GetComponent<AudioSource>();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->Clip(), original.Clip());
    EXPECT_EQ(spawned->Volume(), 0.25f);
    EXPECT_TRUE(spawned->Loop());
    EXPECT_TRUE(spawned->Spatial());
    EXPECT_EQ(spawned->MinDistance(), 2.0f);
    EXPECT_EQ(spawned->MaxDistance(), 9.0f);
    EXPECT_FALSE(spawned->IsPlaying());
    EXPECT_EQ(spawned->Time(), 0.0f);
}

}  // namespace
}  // namespace lumivar
