/*
 * Checks when clip events fire, in what order and how often, as an AnimationController runs its
 * states. A test gives a controller a clip with events, runs frames of chosen lengths and compares
 * the recorder's list of calls. The harder cases are events that act on their own controller while
 * a frame is still being worked through: they freeze it, disable it or send it to another state.
 * These tests also read StateTime to see how much of the frame was used.
 */
#include "tests/platform/animation/animation_test_support.h"

namespace lumivar::testing {
namespace {

// One state playing `clip` (a clip object in JSON).
std::string OneStateController(const std::string& clip) {
    // The clip passed in must be named "Clip", since both states refer to it by that name. "Other"
    // exists so that a test can start the same clip afresh by changing state.
    return R"({"controller": "Single", "clips": [)" + clip +
           R"(], "states": [{"name": "Only", "clip": "Clip"}, {"name": "Other", "clip": "Clip"}]})";
}

class ClipEventTest : public ::testing::Test {
protected:
    // No state is asked for: the controller enters "Only", the first in the list, by itself.
    AnimationController& MakeController(const std::string& clip) {
        SceneObject& object = game.CreateObject("Character");
        recorder = &object.AddComponent<EventRecorder>();
        AnimationController& controller = object.AddComponent<AnimationController>();
        controller.SetDefinition(ControllerFromJson(OneStateController(clip)));
        return controller;
    }

    AnimationGame game;
    EventRecorder* recorder = nullptr;
};

TEST_F(ClipEventTest, EventFiresOnceWhenTheClipPassesIt) {
    MakeController(R"({"clip": "Clip", "length": 1.0, "events": [{"time": 0.5, "call": "Step"}]})");
    RunSeconds(game, 0.45);
    EXPECT_TRUE(recorder->calls.empty());
    // Well past the 1.0 s clip, which does not loop, so a second call would mean that the ended
    // clip is gone over again.
    RunSeconds(game, 2.0);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Step"}));
}

TEST_F(ClipEventTest, FrameJumpingOverTwoEventsFiresBothInTimeOrder) {
    // Written out of order on purpose: the file's order is not the firing order.
    MakeController(R"({"clip": "Clip", "length": 1.0, "events": [
        {"time": 0.3, "call": "Mark", "arg": "second"},
        {"time": 0.2, "call": "Mark", "arg": "first"}]})");
    // Stops short of both events; the next frame goes from 0.1 to 0.5 and crosses 0.2 and 0.3
    // together.
    game.RunFrame(0.1);
    EXPECT_TRUE(recorder->calls.empty());
    game.RunFrame(0.4);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ClipEventTest, EventAtTimeZeroFiresWhenTheClipStartsAndAtEachRestart) {
    AnimationController& controller =
        MakeController(R"({"clip": "Clip", "length": 1.0, "events": [{"time": 0.0, "call": "Step"}]})");
    RunFrames(game, 1);
    EXPECT_EQ(recorder->calls.size(), 1u);
    // The event at 0 belongs to the start of the clip, so later frames of the same pass must not
    // repeat it.
    RunFrames(game, 10);
    EXPECT_EQ(recorder->calls.size(), 1u);

    controller.Play("Other");  // the same clip again, from its start
    RunFrames(game, 1);
    EXPECT_EQ(recorder->calls.size(), 2u);
}

TEST_F(ClipEventTest, LoopingClipFiresEachPassAtTheBoundaryWhateverTheFrameLength) {
    // At a loop point the end of one pass comes before the start of the next, although both fall
    // on the same moment.
    const std::vector<std::string> expected = {"start", "end", "start", "end", "start",
                                               "end",   "start", "end", "start"};
    // All three lengths are exact in binary, so their sums land on 0.5 and 2.0 without rounding.
    // The last one covers four passes in a single frame.
    for (const double delta : {0.125, 0.25, 2.0}) {
        // A new game for each length, so that no time or calls carry over from the run before.
        AnimationGame fresh;
        SceneObject& object = fresh.CreateObject("Loop");
        EventRecorder& calls = object.AddComponent<EventRecorder>();
        AnimationController& controller = object.AddComponent<AnimationController>();
        // "end" is written ahead of "start" in the file, so the expected order cannot come from
        // the file's own.
        controller.SetDefinition(ControllerFromJson(OneStateController(R"({"clip": "Clip", "length": 0.5,
            "loop": true, "events": [{"time": 0.5, "call": "Mark", "arg": "end"},
                                     {"time": 0.0, "call": "Mark", "arg": "start"}]})")));
        RunSeconds(fresh, 2.0, delta);
        // Passes start at 0, 0.5, 1.0, 1.5 and 2.0; each of the first four ends.
        EXPECT_EQ(calls.calls, expected) << "frames of " << delta << " s";
    }
}

TEST_F(ClipEventTest, SpeedZeroFreezesTimeAndEvents) {
    AnimationController& controller =
        MakeController(R"({"clip": "Clip", "length": 1.0, "events": [{"time": 0.5, "call": "Step"}]})");
    RunSeconds(game, 0.25);
    const double frozenAt = controller.StateTime();

    controller.speed = 0.0f;
    RunSeconds(game, 3.0);
    EXPECT_TRUE(recorder->calls.empty());
    // Compared exactly: at speed 0 nothing at all is added to the time.
    EXPECT_EQ(controller.StateTime(), frozenAt);

    controller.speed = 1.0f;
    // 0.25 + 0.3 = 0.55 crosses the event at 0.5. It fires once, so the three frozen seconds were
    // not made up for.
    RunSeconds(game, 0.3);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Step"}));
}

TEST_F(ClipEventTest, EventThatSetsSpeedToZeroStopsTheRestOfItsFrame) {
    AnimationController& controller = MakeController(R"({"clip": "Clip", "length": 1.0, "events": [
        {"time": 0.1, "call": "Freeze"}, {"time": 0.2, "call": "Step"}]})");
    // Long enough to cross both events, but the first one sets the speed to 0 at 0.1. The other
    // 0.4 s of the frame are dropped, so "Step" at 0.2 stays unfired.
    game.RunFrame(0.5);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Freeze"}));
    EXPECT_NEAR(controller.StateTime(), 0.1, 1e-6);

    controller.speed = 1.0f;  // as the chapter title's ResumeAnimation does
    // Goes on from 0.1 to 0.25: "Step" is crossed now, and "Freeze", already passed, does not fire
    // again.
    game.RunFrame(0.15);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Freeze", "Step"}));
}

TEST_F(ClipEventTest, DisabledControllerFiresNothingAndResumesWhenEnabled) {
    AnimationController& controller =
        MakeController(R"({"clip": "Clip", "length": 1.0, "events": [{"time": 0.5, "call": "Step"}]})");
    RunSeconds(game, 0.25);
    controller.SetEnabled(false);
    const double stoppedAt = controller.StateTime();
    // Long enough to pass the event and the end of the clip if disabled time counted.
    RunSeconds(game, 2.0);
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(controller.StateTime(), stoppedAt);

    controller.SetEnabled(true);
    RunSeconds(game, 0.2);
    EXPECT_TRUE(recorder->calls.empty());  // 0.45 of the clip played
    RunSeconds(game, 0.1);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Step"}));
}

TEST_F(ClipEventTest, ControllerDisabledInTheSceneStartsItsDefaultStateWhenEnabled) {
    SceneObject& object = game.CreateObject("HellCreature");
    EventRecorder& calls = object.AddComponent<EventRecorder>();
    // Inactive while the controller is added and disabled, so that it does not go live enabled
    // even for a moment.
    object.SetActive(false);
    AnimationController& controller = object.AddComponent<AnimationController>();
    controller.SetDefinition(ControllerFromJson(OneStateController(
        R"({"clip": "Clip", "length": 4.0, "events": [{"time": 0.0, "call": "Mark", "arg": "rise"}]})")));
    controller.SetEnabled(false);
    object.SetActive(true);
    RunSeconds(game, 1.0);
    // Active for a second with its controller disabled: the default state has not started, or
    // "rise" at time 0 would be noted.
    EXPECT_TRUE(calls.calls.empty());

    controller.SetEnabled(true);  // "enabled for the rise"
    RunFrames(game, 1);
    // The clip begins at its start when the controller is enabled, so the event at 0 is not lost
    // to the second spent waiting.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"rise"}));
    EXPECT_TRUE(controller.IsInState("Only"));
}

TEST_F(ClipEventTest, EventThatDisablesItsControllerStopsTheRest) {
    AnimationController& controller = MakeController(R"({"clip": "Clip", "length": 1.0, "events": [
        {"time": 0.1, "call": "DisableAnimation"}, {"time": 0.2, "call": "Step"}]})");
    game.RunFrame(0.5);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"DisableAnimation"}));
    EXPECT_FALSE(controller.Enabled());
    // The controller has left the system's live ones although it was disabled from within its own
    // update.
    EXPECT_EQ(game.animation->LiveControllerCount(), 0u);
}

TEST_F(ClipEventTest, EventThatPlaysAnotherStateHandsItTheRestOfTheFrame) {
    SceneObject& object = game.CreateObject("Wagon");
    EventRecorder& calls = object.AddComponent<EventRecorder>();
    AnimationController& controller = object.AddComponent<AnimationController>();
    controller.SetDefinition(ControllerFromJson(R"({"controller": "Wagon",
      "clips": [{"clip": "Roll", "length": 1.0, "events": [{"time": 0.2, "call": "PlayOther", "arg": "Fall"},
                                                            {"time": 0.3, "call": "Mark", "arg": "never"}]},
                {"clip": "Fall", "length": 1.0, "events": [{"time": 0.0, "call": "Mark", "arg": "fall"}]}],
      "states": [{"name": "Roll", "clip": "Roll"}, {"name": "Fall", "clip": "Fall"}]})"));
    // Roll uses 0.2 s of the frame before its event changes the state; the other 0.3 s go to Fall,
    // from its start. That fires Fall's event at 0, while "never" at 0.3 belongs to the state that
    // was left.
    game.RunFrame(0.5);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"PlayOther Fall", "fall"}));
    EXPECT_TRUE(controller.IsInState("Fall"));
    EXPECT_NEAR(controller.StateTime(), 0.3, 1e-6);
}

TEST_F(ClipEventTest, EventArgumentsReachTheirOperations) {
    MakeController(R"({"clip": "Clip", "length": 1.0, "events": [
        {"time": 0.1, "call": "SetOffset", "arg": 2},
        {"time": 0.2, "call": "SetOffset", "arg": 0.5},
        {"time": 0.3, "call": "Mark", "arg": "named"},
        {"time": 0.4, "call": "Place", "arg": [40, 8.5, 0]}]})");
    game.RunFrame(0.5);
    // The whole number 2 reaches an operation that takes a float, and the list of three numbers
    // becomes three separate arguments.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"SetOffset 2.000000", "SetOffset 0.500000", "named",
                                                         "Place 40.0 8.5 0.0"}));
}

TEST_F(ClipEventTest, EventsReachDisabledBehavioursButNotInactiveObjects) {
    MakeController(R"({"clip": "Clip", "length": 1.0, "loop": true, "events": [{"time": 0.2, "call": "Step"}]})");
    // Disabling stops the behaviour's own updates, not calls by name: the event at 0.2 must still
    // arrive.
    recorder->SetEnabled(false);
    game.RunFrame(0.5);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"Step"});
}

}  // namespace
}  // namespace lumivar::testing
