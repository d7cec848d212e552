/*
 * Checks the lava-triggered slow motion and the hand-over from Level 2 to Level 3 by calling the
 * trigger hooks directly and then advancing a simulated game. The slowdown tests share one set-up
 * and differ in what interrupts the five-second wait: nothing, a pause, destruction, another time
 * scale or a second entry. Checks placed just before and just after a deadline pin its time
 * without depending on the exact frame.
 */
#include <gtest/gtest.h>

#include "levels/mine/level2_finish.h"
#include "levels/mine/slowdown_trigger.h"
#include "shell/save_keys.h"
#include "tests/shell/game_rig.h"
#include "tests/support/parts.h"
#include "tests/support/collisions.h"

namespace lumivar {
namespace {

using testing::AddMusicManager;
using testing::AddPart;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;
using testing::Touching;

// Nothing here assigns hellBreakSound, though the tests read it through the trigger. The
// AudioSource is therefore put on the trigger's own object, and in the same batch, so that it is
// present with its clip when the hooks run.
SlowdownTrigger& AddSlowdown(GameRig& game) {
    SceneObject& object = game.CreateObject("Hell Entrance");
    game.BeginBatch();
    AudioSource& sound = object.AddComponent<AudioSource>();
    sound.SetClip(AudioClip("hell break", 10.0));
    SlowdownTrigger& slowdown = object.AddComponent<SlowdownTrigger>();
    game.FinishBatch();
    ParticleSystem& burst = AddPart<ParticleSystem>(game, "Burst");
    // The burst must be silent at the start, or IsPlaying after the lava touch would prove
    // nothing.
    burst.playOnEnable = false;
    burst.Stop();
    slowdown.hellEntrance = burst.SelfRef<ParticleSystem>();
    RunFrames(game, 1);
    return slowdown;
}

// A behaviour that counts the scaled seconds it waited, to see them stretch.
class ScaledWaiter : public Behaviour {
public:
    bool done = false;
    static void Describe(TypeInfo<ScaledWaiter>&) {}
    Sequence WaitOneSecond() {
        // WaitSeconds counts scaled time, while the trigger's own wait counts real time. The first
        // test depends on that difference.
        co_await WaitSeconds{1.0};
        done = true;
    }
};

TEST(SlowdownTrigger, ATwentiethOfTheSpeedForExactlyFiveRealSeconds) {
    GameRig game;
    SlowdownTrigger& slowdown = AddSlowdown(game);
    ScaledWaiter& waiter = AddPart<ScaledWaiter>(game, "Waiter");

    slowdown.OnTriggerEnter(Touching("Player"));
    EXPECT_EQ(game.GetTime().TimeScale(), 1.0f) << "only lava breaks it open";

    slowdown.OnTriggerEnter(Touching("Lava"));
    waiter.StartSequence("Wait", waiter.WaitOneSecond());
    EXPECT_EQ(game.GetTime().TimeScale(), 0.05f);
    EXPECT_TRUE(slowdown.hellBreakSound->IsPlaying());
    EXPECT_TRUE(slowdown.hellEntrance->IsPlaying());

    // The two runs bracket the end: at 4.95 s the scale is still 0.05, at 5.05 s it is back to 1.
    RunSeconds(game, 4.95);
    EXPECT_EQ(game.GetTime().TimeScale(), 0.05f);
    EXPECT_FALSE(waiter.done) << "a scaled second lasts twenty real ones";
    RunSeconds(game, 0.1);
    EXPECT_EQ(game.GetTime().TimeScale(), 1.0f);

    // 5 real seconds gave a quarter of a scaled second; the rest runs at speed.
    RunSeconds(game, 0.70);
    EXPECT_FALSE(waiter.done);
    // The waiter still needs 0.75 scaled seconds when normal speed returns, so it is due about
    // 5.75 real seconds after the touch.
    RunSeconds(game, 0.1);
    EXPECT_TRUE(waiter.done);
}

TEST(SlowdownTrigger, TheEndOfTheSlowMotionLeavesThePauseAlone) {
    GameRig game;
    SlowdownTrigger& slowdown = AddSlowdown(game);
    slowdown.OnTriggerEnter(Touching("Lava"));
    RunSeconds(game, 2.0);
    game.HoldTimeScale();  // the pause menu

    // The slow motion runs out at 5 s, inside a hold that covers 2 s to 5.5 s. Its end must change
    // only the speed underneath the hold: the scale reads 0 until the release, and then 1 rather
    // than 0.05.
    RunSeconds(game, 3.5);
    EXPECT_EQ(game.GetTime().TimeScale(), 0.0f) << "the game does not run on behind the pause panel";
    game.ReleaseTimeScale();
    EXPECT_EQ(game.GetTime().TimeScale(), 1.0f) << "and the slow motion is over when it resumes";
}

TEST(SlowdownTrigger, AReloadInsideTheSlowMotionLeavesNormalSpeed) {
    GameRig game;
    SlowdownTrigger& slowdown = AddSlowdown(game);
    slowdown.OnTriggerEnter(Touching("Lava"));
    RunSeconds(game, 1.0);

    // Four seconds of the wait are left, and its object goes away with them, so the speed has to
    // be restored by the teardown and not by the end of the wait.
    game.Destroy(slowdown.Object());
    RunFrames(game, 1);

    EXPECT_EQ(game.GetTime().TimeScale(), 1.0f);
}

TEST(SlowdownTrigger, AnotherSlowMotionStartedMeanwhileIsLeftToItsOwner) {
    GameRig game;
    SlowdownTrigger& slowdown = AddSlowdown(game);
    slowdown.OnTriggerEnter(Touching("Lava"));
    RunSeconds(game, 2.0);
    game.SetTimeScale(0.5f);

    // At 5 s the trigger finds 0.5 instead of its own 0.05 and must not write 1 over it.
    RunSeconds(game, 3.5);
    EXPECT_EQ(game.GetTime().TimeScale(), 0.5f);
}

TEST(SlowdownTrigger, ASecondEntryStartsItsOwnWait) {
    GameRig game;
    SlowdownTrigger& slowdown = AddSlowdown(game);
    slowdown.OnTriggerEnter(Touching("Lava"));
    RunSeconds(game, 2.0);
    slowdown.OnTriggerEnter(Touching("Lava"));
    EXPECT_EQ(slowdown.hellBreakSound->StartCount(), 2u);

    // The waits end at 5 s and 7 s. The checks at 5.1 s and 7.1 s show that the second entry
    // neither prolongs the slow motion nor disturbs the speed when its own wait ends.
    RunSeconds(game, 3.1);
    EXPECT_EQ(game.GetTime().TimeScale(), 1.0f) << "the first wait ends the slow motion";
    RunSeconds(game, 2.0);
    EXPECT_EQ(game.GetTime().TimeScale(), 1.0f);
}

TEST(Level2Finish, FadesToTheLevel3MelodyAndLoadsTheNextSceneFromItsBeginning) {
    GameRig game;
    MusicManager& music = AddMusicManager(game, 0.8f);
    int loads = 0;
    game.RegisterScene(1, [](Game&, std::string&) { return true; });
    game.RegisterScene(2, [&loads](Game&, std::string&) {
        ++loads;
        return true;
    });
    std::string error;
    // Scene 1 has to be active first, because the finish is expected to go on to scene 2.
    ASSERT_TRUE(game.LoadSceneNow(1, error));
    // A checkpoint other than 0 makes the reset visible at the end.
    game.Prefs().SetInt(save_keys::kLevel3Checkpoint, 4);

    AnimationController& canvas = AddPart<AnimationController>(game, "Level 2 Canvas");
    canvas.SetEnabled(false);
    Level2Finish& finish = AddPart<Level2Finish>(game, "Level 2 Finish");
    finish.level2Canvas = canvas.SelfRef<AnimationController>();
    RunFrames(game, 1);
    AudioSource& loop = *music.Slot(kLevel2LoopSlot);
    AudioSource& melody = *music.Slot(kLevel3MelodySlot);

    finish.OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(melody.IsPlaying());
    EXPECT_TRUE(canvas.Enabled());
    EXPECT_TRUE(canvas.IsTriggerSet("Level 3"));

    RunSeconds(game, 0.6);
    EXPECT_EQ(loop.Volume(), 0.0f);
    EXPECT_EQ(melody.Volume(), 0.5f);
    // The load falls between 4.9 s and 5.1 s after the touch, long after the cross-fade has
    // settled at 0 and 0.5.
    RunSeconds(game, 4.3);
    EXPECT_EQ(loads, 0);
    RunSeconds(game, 0.2);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(game.ActiveSceneIndex(), 2);
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kLevel3Checkpoint), 0);
}

}  // namespace
}  // namespace lumivar
