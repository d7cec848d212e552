/*
 * Checks how coroutine sequences start, wait, resume and end while a test game runs frames.
 * Sequencer's coroutines append to its steps list as they reach each point, and the tests compare
 * that list, and often the count of running sequences, with what they expect. A test hands a
 * coroutine to StartSequence under a name, runs frames so that its waits can pass, then looks at
 * what was recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::RunFrames;
using testing::TestGame;

class Sequencer : public Behaviour {
public:
    std::vector<std::string> steps;

    Sequence Scaled(double seconds) {
        steps.push_back("start");
        co_await WaitSeconds{seconds};
        steps.push_back("scaled done");
    }
    Sequence Real(double seconds) {
        co_await WaitRealSeconds{seconds};
        steps.push_back("real done");
    }
    Sequence Frames(int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back("frame " + std::to_string(i));
            co_await NextFrame{};
        }
    }
    // The wait comes before the first use of the target, which gives the test a gap in which to
    // destroy it. The reference is a by-value parameter, so it lives in the coroutine's own frame
    // across that wait.
    Sequence Follow(Ref<SceneObject> target) {
        co_await NextFrame{};
        target->SetActive(true);  // throws when the target is gone
        steps.push_back("followed");
    }
    // Deactivating the object does not unwind the running code: the coroutine goes on to its next
    // co_await and is not resumed from there, so the last step must stay out of the list.
    Sequence DeactivateSelf() {
        steps.push_back("before");
        Object().SetActive(false);
        steps.push_back("after, until the wait");
        co_await NextFrame{};
        steps.push_back("never");
    }
};

// The object's name matters: the missing-reference test looks for 'seq' in the log.
Sequencer& MakeSequencer(Game& game) { return game.CreateObject("seq").AddComponent<Sequencer>(); }

TEST(Sequences, FirstStepRunsInsideTheCallThatStartsIt) {
    TestGame game;
    Sequencer& s = MakeSequencer(game);
    s.StartSequence("Frames", s.Frames(3));
    EXPECT_EQ(s.steps, (std::vector<std::string>{"frame 0"}));
    RunFrames(game, 1);
    EXPECT_EQ(s.steps.back(), "frame 1");
    // The first of these five frames adds "frame 2"; the next resume finds the loop done and ends
    // the sequence, so the count stays at 3.
    RunFrames(game, 5);
    EXPECT_EQ(s.steps.size(), 3u);
    EXPECT_FALSE(s.IsSequenceRunning("Frames"));
}

TEST(Sequences, ScaledWaitsFollowTheTimeScaleWhileRealWaitsRunOn) {
    struct Case {
        float timeScale;
        double seconds;  // of real time run
        bool scaledDone;
        bool realDone;
    };
    // The waits last 1 s and the first three runs go 0.05 s past a whole second, so frame rounding
    // does not decide the result. At scale 0.5, 1.05 s of real time is 0.525 s scaled, too short;
    // 2.05 s is 1.025 s, enough.
    const Case cases[] = {
        {1.0f, 1.05, true, true},
        {0.5f, 1.05, false, true},  // a 1 s scaled wait needs 2 s at half speed
        {0.5f, 2.05, true, true},
        {0.0f, 10.0, false, true},  // paused: scaled waits stand still
    };
    for (const Case& c : cases) {
        TestGame game;
        Sequencer& s = MakeSequencer(game);
        game.SetTimeScale(c.timeScale);
        s.StartSequence("Scaled", s.Scaled(1.0));
        s.StartSequence("Real", s.Real(1.0));
        testing::RunSeconds(game, c.seconds);
        const auto has = [&](const char* step) {
            return std::find(s.steps.begin(), s.steps.end(), step) != s.steps.end();
        };
        EXPECT_EQ(has("scaled done"), c.scaledDone) << "scale " << c.timeScale << " after " << c.seconds;
        EXPECT_EQ(has("real done"), c.realDone) << "scale " << c.timeScale << " after " << c.seconds;
    }
}

TEST(Sequences, EndWithDeactivationDestructionOrStopAll) {
    enum class End { Deactivate, Destroy, StopAll, StopByName, DisableOnly };
    for (End end : {End::Deactivate, End::Destroy, End::StopAll, End::StopByName, End::DisableOnly}) {
        TestGame game;
        Sequencer& s = MakeSequencer(game);
        // Ten steps outlast the test: one at the start, two in the frames below and three after
        // the switch make 6, so a sequence that goes on is still running when it is counted.
        s.StartSequence("Frames", s.Frames(10));
        RunFrames(game, 2);
        switch (end) {
            case End::Deactivate: s.Object().SetActive(false); break;
            case End::Destroy: game.DestroyImmediate(s.Object()); break;
            case End::StopAll: s.StopAllSequences(); break;
            case End::StopByName: s.StopSequence("Frames"); break;
            case End::DisableOnly: s.SetEnabled(false); break;  // a disabled behaviour's sequences go on
        }
        const size_t before = s.steps.size();
        const bool destroyed = end == End::Destroy;
        RunFrames(game, 3);
        EXPECT_EQ(game.Sequences().RunningCount(), end == End::DisableOnly ? 1u : 0u);
        if (!destroyed) {
            EXPECT_EQ(s.steps.size(), before + (end == End::DisableOnly ? 3 : 0));
        }
    }
}

TEST(Sequences, ASequenceThatDeactivatesItsOwnObjectRunsToItsWaitAndNoFurther) {
    TestGame game;
    Sequencer& s = MakeSequencer(game);
    s.StartSequence("DeactivateSelf", s.DeactivateSelf());
    RunFrames(game, 3);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"before", "after, until the wait"}));
    EXPECT_EQ(game.Sequences().RunningCount(), 0u);
}

TEST(Sequences, AMissingReferenceEndsTheSequenceAndIsLogged) {
    TestGame game;
    Sequencer& s = MakeSequencer(game);
    SceneObject& target = game.CreateObject("target");
    s.StartSequence("Follow", s.Follow(target.SelfRef()));
    // The sequence is already suspended in its first wait here, so the throw comes on the next
    // resume. It must end that sequence and reach the log, not escape from RunFrames.
    game.DestroyImmediate(target);
    RunFrames(game, 2);
    EXPECT_TRUE(s.steps.empty());
    EXPECT_EQ(game.Sequences().RunningCount(), 0u);
    EXPECT_TRUE(game.Log().Contains("sequence 'Follow' of object 'seq'"));
}

TEST(Sequences, AnInactiveObjectStartsNothing) {
    TestGame game;
    Sequencer& s = MakeSequencer(game);
    s.Object().SetActive(false);
    // The coroutine object is still created, as the argument is evaluated first. The empty list
    // shows that calling Frames runs none of its body by itself.
    s.StartSequence("Frames", s.Frames(2));
    EXPECT_TRUE(s.steps.empty());
    EXPECT_EQ(game.Sequences().RunningCount(), 0u);
}

}  // namespace
}  // namespace lumivar
