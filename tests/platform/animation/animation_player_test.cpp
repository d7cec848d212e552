/*
 * Steps a simulated game frame by frame and checks what an AnimationPlayer does with its clips:
 * which one plays, how far it has got, what it writes to its object and which events it fires.
 * MakePlayer puts a recorder and a player with three clips on one object. A test then starts a
 * clip, runs a known amount of time and reads back the player, the transform or the recorder's
 * list of calls. Two tests build their own objects where they need an inactive object or a player
 * without clips.
 */
#include "tests/platform/animation/animation_test_support.h"

namespace lumivar::testing {
namespace {

class AnimationPlayerTest : public ::testing::Test {
protected:
    // May be called more than once in a test, as SpeedsStayWithTheirClip does: each call creates a
    // further object, and `recorder` then points at the newest one.
    AnimationPlayer& MakePlayer() {
        SceneObject& camera = game.CreateObject("Main Camera");
        recorder = &camera.AddComponent<EventRecorder>();
        AnimationPlayer& player = camera.AddComponent<AnimationPlayer>();
        // The curve moves x by 5 units a second, so a position reads back as clip time: x 2.5
        // means 0.5 s played.
        player.AddClip(ClipFromJson(R"({"clip": "ShadowFadeOut", "length": 1.0,
            "events": [{"time": 0.0, "call": "Mark", "arg": "fade"}],
            "curves": [{"property": "position.x", "keys": [[0, 0], [1, 5]]}]})"));
        // One event in the middle of a 0.5 s pass, so the number of "Step" calls counts the passes
        // that got beyond 0.25 s.
        player.AddClip(ClipFromJson(R"({"clip": "Flying", "length": 0.5, "loop": true,
            "events": [{"time": 0.25, "call": "Step"}]})"));
        // Without curves or events, for tests that only ask whether a clip plays and for how long.
        player.AddClip(ClipFromJson(R"({"clip": "Demon Convoy", "length": 4.0})"));
        return player;
    }

    AnimationGame game;
    // Null until MakePlayer has run; the component belongs to its object, not to the fixture.
    EventRecorder* recorder = nullptr;
};

TEST_F(AnimationPlayerTest, PlayRestartsTheClipFromZero) {
    AnimationPlayer& player = MakePlayer();
    player.Play("ShadowFadeOut");
    RunSeconds(game, 0.5);
    EXPECT_NEAR(player.Time(), 0.5, 1e-4);

    player.Play("ShadowFadeOut");  // a second entry into the zone
    EXPECT_EQ(player.Time(), 0.0);
    RunFrames(game, 1);
    // One "fade" for each Play: a restart arms the event at 0 again.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"fade", "fade"}));
    // One frame after the restart x is back near 0; going on from the first play it would be above
    // 2.5.
    EXPECT_NEAR(player.Object().GetTransform().LocalPosition().x, 5.0f * kFrame, 1e-4);
}

TEST_F(AnimationPlayerTest, ClipThatDoesNotLoopEndsAndLeavesItsLastPose) {
    AnimationPlayer& player = MakePlayer();
    player.Play();  // the default: the first clip added
    EXPECT_TRUE(player.IsPlaying("ShadowFadeOut"));
    // Half a second past the 1.0 s clip, so the end falls inside the run and not on its last
    // frame.
    RunSeconds(game, 1.5);
    EXPECT_FALSE(player.IsPlaying());
    // Compared exactly: the end writes the value of the last key, not that of the last frame
    // before it.
    EXPECT_EQ(player.Object().GetTransform().LocalPosition().x, 5.0f);

    // Stopped, it writes nothing: the object is free to move.
    player.Object().GetTransform().SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
    RunFrames(game, 5);
    EXPECT_EQ(player.Object().GetTransform().LocalPosition().x, 1.0f);
}

TEST_F(AnimationPlayerTest, TheLastPoseIsWrittenWithoutPlayingOrFiringEvents) {
    AnimationPlayer& player = MakePlayer();
    player.ApplyLastPose();
    EXPECT_EQ(player.Object().GetTransform().LocalPosition().x, 5.0f);
    // These frames would show a late event or a player that had started after all.
    RunFrames(game, 3);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(recorder->calls.empty()) << "the clip's event at 0 stays unfired";
    EXPECT_EQ(player.Object().GetTransform().LocalPosition().x, 5.0f);
}

TEST_F(AnimationPlayerTest, LoopingClipPlaysUntilStopped) {
    AnimationPlayer& player = MakePlayer();
    player.Play("Flying");
    RunSeconds(game, 2.0);
    EXPECT_TRUE(player.IsPlaying("Flying"));
    // Four passes of 0.5 s, with the event crossed at 0.25, 0.75, 1.25 and 1.75 s.
    EXPECT_EQ(recorder->calls.size(), 4u);

    player.Stop();
    RunSeconds(game, 1.0);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(recorder->calls.size(), 4u);
}

TEST_F(AnimationPlayerTest, SpeedsStayWithTheirClip) {
    struct Case {
        const char* how;
        float value;
        double secondsToEnd;
    };
    // "Demon Convoy" is 4 s long.
    const Case cases[] = {{"speed", 2.0f, 2.0}, {"normalized", 0.5f, 2.0}, {"normalized", 0.96f, 1.0 / 0.96}};
    for (const Case& c : cases) {
        AnimationPlayer& player = MakePlayer();
        player.Play("Demon Convoy");
        if (std::string(c.how) == "speed") player.SetSpeed("Demon Convoy", c.value);
        else player.SetNormalizedSpeed("Demon Convoy", c.value);

        // One long frame to 0.01 s before the expected end, then a short one across it, which pins
        // the end to a 0.02 s window.
        game.RunFrame(c.secondsToEnd - 0.01);
        EXPECT_TRUE(player.IsPlaying()) << c.how << " " << c.value;
        game.RunFrame(0.02);
        EXPECT_FALSE(player.IsPlaying()) << c.how << " " << c.value;

        player.Play("Demon Convoy");  // the speed is the clip's, kept across plays
        // At normal speed about 2 s of the 4 s clip would have played at most, so a stopped player
        // proves that the speed was kept.
        game.RunFrame(c.secondsToEnd + 0.01);
        EXPECT_FALSE(player.IsPlaying()) << c.how << " " << c.value;
    }
}

TEST_F(AnimationPlayerTest, PlayOrContinueLeavesThePlayingClipAlone) {
    AnimationPlayer& player = MakePlayer();
    player.SetClip("Flying");
    for (int frame = 0; frame < 30; ++frame) {
        player.PlayOrContinue("Flying");  // the ravens ask every frame
        game.RunFrame(kFrame);
    }
    // Had each call restarted the clip, the time would never get past one frame and the event at
    // 0.25 s would not be reached.
    EXPECT_NEAR(player.Time(), 0.5, 1e-4);
    EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(AnimationPlayerTest, EveryClipStartIsTracedWithTheObjectAndTheClip) {
    AnimationPlayer& player = MakePlayer();
    player.Play("Demon Convoy");
    player.Play("Puzzle9IncreaseFOV");  // no such clip: nothing starts
    player.PlayOrContinue("Flying");
    player.PlayOrContinue("Flying");    // goes on: no new start
    player.Play();                      // the default
    // No frame has run, hence t and frame 0 throughout. Five calls leave four lines: the unknown
    // clip gives a log line instead of a start, and the repeated PlayOrContinue gives none.
    EXPECT_EQ(game.TraceText(),
              R"({"event":"clip","t":0,"frame":0,"object":"Main Camera","clip":"Demon Convoy"})" "\n"
              R"({"event":"log","t":0,"frame":0,"message":"object 'Main Camera' AnimationPlayer: no clip 'Puzzle9IncreaseFOV' to play"})" "\n"
              R"({"event":"clip","t":0,"frame":0,"object":"Main Camera","clip":"Flying"})" "\n"
              R"({"event":"clip","t":0,"frame":0,"object":"Main Camera","clip":"ShadowFadeOut"})" "\n");
}

TEST_F(AnimationPlayerTest, PlayAutomaticallyPlaysTheDefaultWhenFirstLive) {
    SceneObject& rake = game.CreateObject("Rake");
    // Inactive while it is set up, so that the clips, the default and the flag are in place before
    // the player first goes live.
    rake.SetActive(false);
    AnimationPlayer& player = rake.AddComponent<AnimationPlayer>();
    player.AddClip(ClipFromJson(R"({"clip": "Swing", "length": 1.0})"));
    player.AddClip(ClipFromJson(R"({"clip": "Hit", "length": 1.0})"));
    // The second clip added, so that the result differs from falling back on the first.
    player.defaultClip = "Hit";
    player.SetClip("Hit");
    player.playAutomatically = true;
    EXPECT_FALSE(player.IsPlaying());

    rake.SetActive(true);
    // Checked without running a frame: activation itself starts the clip.
    EXPECT_TRUE(player.IsPlaying("Hit"));
}

TEST_F(AnimationPlayerTest, UnknownClipsChangeNothing) {
    AnimationPlayer& player = MakePlayer();
    player.Play("Flying");
    player.Play("Puzzle9IncreaseFOV");
    EXPECT_TRUE(player.IsPlaying("Flying"));
    EXPECT_TRUE(game.Log().Contains("no clip 'Puzzle9IncreaseFOV' to play"));

    SceneObject& empty = game.CreateObject("Empty");
    AnimationPlayer& none = empty.AddComponent<AnimationPlayer>();
    // With no clip at all there is no default to start, and the call leaves the player stopped.
    none.Play();
    EXPECT_FALSE(none.IsPlaying());
}

TEST_F(AnimationPlayerTest, SpawnedCopyHasTheClipsButNotWhatPlays) {
    AnimationPlayer& player = MakePlayer();
    player.Play("Flying");
    RunSeconds(game, 0.3);
    SceneObject& copy = game.Spawn(player.Object(), Vec3(0.0f), kIdentityRotation);
    AnimationPlayer* copied = copy.GetComponent<AnimationPlayer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsPlaying());
    EXPECT_TRUE(copied->HasClip("Demon Convoy"));
    copied->Play("ShadowFadeOut");
    RunSeconds(game, 0.5);
    // 0.5 s at 5 units a second; the tolerance leaves room for a frame more or less.
    EXPECT_NEAR(copy.GetTransform().LocalPosition().x, 2.5f, 0.1f);  // its own object moves
    EXPECT_TRUE(player.IsPlaying("Flying"));
}

}  // namespace
}  // namespace lumivar::testing
