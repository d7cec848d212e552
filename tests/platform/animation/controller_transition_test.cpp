#include <functional>

#include "tests/platform/animation/animation_test_support.h"

namespace lumivar::testing {
namespace {

// The only transition out of Run is the "any" one to Hurt, so Run holds until that bool is true.
// No transition reads Speed; it only shows that a declared default arrives.
constexpr const char* kDeer = R"({
  "controller": "Deer",
  "parameters": [{"name": "Run", "type": "trigger"},
                 {"name": "Hurt", "type": "bool"},
                 {"name": "Speed", "type": "float", "default": 0.25}],
  "clips": [{"clip": "IdleClip", "length": 1.0, "loop": true},
            {"clip": "RunClip", "length": 1.0, "loop": true}],
  "states": [{"name": "Idle", "clip": "IdleClip"},
             {"name": "Run", "clip": "RunClip"},
             {"name": "Hurt"}],
  "default": "Idle",
  "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run"}]},
                  {"from": "any", "to": "Hurt", "conditions": [{"parameter": "Hurt", "is": true}]},
                  {"from": "Hurt", "to": "Idle", "conditions": [{"parameter": "Hurt", "is": false}]}]
})";

class ControllerTransitionTest : public ::testing::Test {
protected:
    // The object is called "Deer" whatever the JSON describes, and the first test looks for that
    // name in the trace.
    AnimationController& MakeController(std::string_view json) {
        SceneObject& deer = game.CreateObject("Deer");
        AnimationController& controller = deer.AddComponent<AnimationController>();
        controller.SetDefinition(ControllerFromJson(json));
        return controller;
    }

    AnimationGame game;
};

TEST_F(ControllerTransitionTest, TriggerDrivesItsTransitionAndIsConsumed) {
    AnimationController& controller = MakeController(kDeer);
    EXPECT_TRUE(controller.IsInState("Idle"));
    EXPECT_EQ(controller.GetFloat("Speed"), 0.25f);  // the declared default

    controller.SetTrigger("Run");
    RunFrames(game, 1);

    EXPECT_TRUE(controller.IsInState("Run"));
    EXPECT_FALSE(controller.IsTriggerSet("Run"));
    EXPECT_NE(game.TraceText().find(R"("event":"trigger")"), std::string::npos) << game.TraceText();
    EXPECT_NE(game.TraceText().find(R"("object":"Deer","parameter":"Run")"), std::string::npos)
        << game.TraceText();
}

TEST_F(ControllerTransitionTest, TriggerThatNoTransitionTakesStaysSetUntilOneDoes) {
    AnimationController& controller = MakeController(kDeer);
    controller.SetBool("Hurt", true);
    RunFrames(game, 1);
    ASSERT_TRUE(controller.IsInState("Hurt"));

    // The way from Hurt to Idle waits for the bool to turn false and does not read Run, so ten
    // frames pass without using the trigger up.
    controller.SetTrigger("Run");
    RunFrames(game, 10);
    EXPECT_TRUE(controller.IsInState("Hurt"));
    EXPECT_TRUE(controller.IsTriggerSet("Run"));

    // Back in Idle the old trigger still counts, at the same instant.
    controller.SetBool("Hurt", false);
    // This one frame must make two changes: Hurt to Idle because the bool is false, then Idle to
    // Run because the trigger is still set. One transition per frame would stop at Idle.
    RunFrames(game, 1);
    EXPECT_TRUE(controller.IsInState("Run"));
    EXPECT_FALSE(controller.IsTriggerSet("Run"));
}

// A controller that is not running holds no trigger: one set while it is
// disabled or its object inactive, or one pending as it stops, fires nothing
// once it runs again. Bools and floats wait for it.
TEST_F(ControllerTransitionTest, ANotRunningControllerDropsItsTriggersButKeepsBoolsAndFloats) {
    AnimationController& controller = MakeController(kDeer);
    RunFrames(game, 1);
    const struct {
        const char* what;
        std::function<void(bool)> run;  // stops (false) or resumes (true) the controller
    } ways[] = {
        {"disabled", [&](bool on) { controller.SetEnabled(on); }},
        {"object inactive", [&](bool on) { controller.Object().SetActive(on); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        controller.Play("Idle");
        controller.SetTrigger("Run");  // pending as it stops
        way.run(false);
        controller.SetTrigger("Run");  // set while stopped
        controller.SetFloat("Speed", 2.0f);
        EXPECT_FALSE(controller.IsTriggerSet("Run"));
        way.run(true);
        RunFrames(game, 3);
        EXPECT_TRUE(controller.IsInState("Idle"));
        EXPECT_EQ(controller.GetFloat("Speed"), 2.0f);
    }
    int traced = 0;
    for (size_t at = game.TraceText().find(R"("parameter":"Run")"); at != std::string::npos;
         at = game.TraceText().find(R"("parameter":"Run")", at + 1))
        ++traced;
    EXPECT_EQ(traced, 4) << "every set is still traced";
}

TEST_F(ControllerTransitionTest, BoolConditionHoldsTheStateWithoutRestartingIt) {
    AnimationController& controller = MakeController(kDeer);
    controller.SetBool("Hurt", true);
    RunFrames(game, 1);
    ASSERT_TRUE(controller.IsInState("Hurt"));

    // One frame above and 30 here make the 31 expected below; a restart in every frame would leave
    // the time at a single frame.
    RunFrames(game, 30);
    EXPECT_TRUE(controller.IsInState("Hurt"));
    // The "any" transition to Hurt holds but does not restart Hurt every frame
    // (Hurt began with the first frame).
    EXPECT_NEAR(controller.StateTime(), 31 * kFrame, 1e-4);

    controller.SetBool("Hurt", false);
    RunFrames(game, 1);
    EXPECT_TRUE(controller.IsInState("Idle"));
}

TEST_F(ControllerTransitionTest, FloatConditionsCompareStrictly) {
    // With no "default" key, the controller starts in Idle, the first state listed.
    constexpr const char* kWalk = R"({
      "controller": "Walker",
      "parameters": [{"name": "Speed", "type": "float"}],
      "states": [{"name": "Idle"}, {"name": "Walk"}],
      "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "greater": 0.5}]},
                      {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Speed", "less": 0.5}]}]
    })";
    // Each row sets Speed twice and runs one frame after each value. Both limits are 0.5, so at
    // exactly 0.5 neither condition holds and the current state stays: Idle if 0.5 comes first,
    // Walk if it follows 1.0.
    struct Case {
        float first;
        const char* afterFirst;
        float second;
        const char* afterSecond;
    };
    const Case cases[] = {
        {0.4f, "Idle", 0.6f, "Walk"},
        {0.5f, "Idle", 0.51f, "Walk"},
        {1.0f, "Walk", 0.5f, "Walk"},  // 0.5 is not less than 0.5
        {1.0f, "Walk", 0.49f, "Idle"},
    };
    for (const Case& c : cases) {
        AnimationController& controller = MakeController(kWalk);
        controller.SetFloat("Speed", c.first);
        RunFrames(game, 1);
        EXPECT_EQ(controller.CurrentStateName(), c.afterFirst) << c.first;
        controller.SetFloat("Speed", c.second);
        RunFrames(game, 1);
        EXPECT_EQ(controller.CurrentStateName(), c.afterSecond) << c.first << " then " << c.second;
    }
}

TEST_F(ControllerTransitionTest, AnyTransitionRestartsItsTargetOnlyWithToSelf) {
    // This text is a printf format, so %s must stay its only percent sign; it becomes the JSON
    // word true or false.
    constexpr const char* kHit = R"({
      "controller": "Demon",
      "parameters": [{"name": "Hit", "type": "trigger"}],
      "clips": [{"clip": "HitClip", "length": 2.0}],
      "states": [{"name": "Idle"}, {"name": "Hit", "clip": "HitClip"}],
      "transitions": [{"from": "any", "to": "Hit", "conditions": [{"parameter": "Hit"}], "toSelf": %s}]
    })";
    for (const bool toSelf : {false, true}) {
        char json[1024];
        std::snprintf(json, sizeof json, kHit, toSelf ? "true" : "false");
        AnimationController& controller = MakeController(json);
        controller.SetTrigger("Hit");
        RunFrames(game, 30);
        ASSERT_TRUE(controller.IsInState("Hit"));

        controller.SetTrigger("Hit");
        RunFrames(game, 1);
        // With toSelf the second trigger begins Hit again at the start of that frame, so its time
        // is one frame. Without it the state runs on to 30 + 1 = 31 frames and the trigger, taken
        // by nothing, stays set.
        if (toSelf) {
            EXPECT_NEAR(controller.StateTime(), kFrame, 1e-5);
            EXPECT_FALSE(controller.IsTriggerSet("Hit"));
        } else {
            EXPECT_NEAR(controller.StateTime(), 31 * kFrame, 1e-4);
            EXPECT_TRUE(controller.IsTriggerSet("Hit"));
        }
    }
}

// An exitTime counts clip lengths, and a looping clip can pass 1: here 1.5 is the middle of the
// second round. The trigger is set from the start and must be neither used nor lost before that
// point.
TEST_F(ControllerTransitionTest, ExitTimeWaitsForTheClipAndThenForTheCondition) {
    AnimationController& controller = MakeController(R"({
      "controller": "Gate",
      "parameters": [{"name": "Close", "type": "trigger"}],
      "clips": [{"clip": "Open", "length": 1.0, "loop": true}],
      "states": [{"name": "Opening", "clip": "Open"}, {"name": "Closed"}],
      "transitions": [{"from": "Opening", "to": "Closed", "conditions": [{"parameter": "Close"}], "exitTime": 1.5}]
    })");
    controller.SetTrigger("Close");
    RunSeconds(game, 1.0);
    EXPECT_TRUE(controller.IsInState("Opening"));
    EXPECT_TRUE(controller.IsTriggerSet("Close"));

    RunSeconds(game, 0.55);
    EXPECT_TRUE(controller.IsInState("Closed"));
    // It changed at 1.5 clip seconds, and Closed has played the rest since.
    EXPECT_NEAR(controller.StateTime(), 0.05, 0.02);
}

// The single frame of 1.2 seconds is split at each exit. An exitTime of 1.0 means one whole clip,
// so A and B take 0.5 each and C gets the remaining 0.2. Read as seconds, it would hold A until
// 1.0 and end the frame in B.
TEST_F(ControllerTransitionTest, LongFrameRunsAChainOfStatesInOrder) {
    AnimationController& controller = MakeController(R"({
      "controller": "Chain",
      "clips": [{"clip": "A", "length": 0.5, "events": [{"time": 0.25, "call": "Mark", "arg": "a"},
                                                         {"time": 0.5, "call": "Mark", "arg": "a-end"}]},
                {"clip": "B", "length": 0.5, "events": [{"time": 0.0, "call": "Mark", "arg": "b-start"},
                                                         {"time": 0.1, "call": "Mark", "arg": "b"}]},
                {"clip": "C", "length": 1.0, "events": [{"time": 0.1, "call": "Mark", "arg": "c"},
                                                         {"time": 0.3, "call": "Mark", "arg": "c-late"}]}],
      "states": [{"name": "A", "clip": "A"}, {"name": "B", "clip": "B"}, {"name": "C", "clip": "C"}],
      "transitions": [{"from": "A", "to": "B", "exitTime": 1.0}, {"from": "B", "to": "C", "exitTime": 1.0}]
    })");
    EventRecorder& recorder = controller.Object().AddComponent<EventRecorder>();

    game.RunFrame(1.2);

    // Events exactly at a clip's end (a-end) and start (b-start) both fire around the change from
    // A to B. The event c falls 1.1 seconds into the frame; c-late would need 1.3.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"a", "a-end", "b-start", "b", "c"}));
    EXPECT_TRUE(controller.IsInState("C"));
    EXPECT_NEAR(controller.StateTime(), 0.2, 1e-6);
}

TEST_F(ControllerTransitionTest, PlaySwitchesAtOnceFromTheStart) {
    AnimationController& controller = MakeController(kDeer);
    controller.SetTrigger("Run");
    RunFrames(game, 20);
    ASSERT_TRUE(controller.IsInState("Run"));

    // No frame runs before the checks, so Play itself must change the state and reset its time. It
    // needs no transition either, as kDeer has none from Run to Idle.
    controller.Play("Idle");
    EXPECT_TRUE(controller.IsInState("Idle"));
    EXPECT_EQ(controller.StateTime(), 0.0);

    controller.Play("Nowhere");  // unknown: a log line, nothing else
    EXPECT_TRUE(controller.IsInState("Idle"));
    EXPECT_TRUE(game.Log().Contains("has no state 'Nowhere'"));
}

// Without a definition the setters create the parameters, and the first setter used fixes the
// kind. There are no transitions to use up the trigger, so it outlasts the frames.
TEST_F(ControllerTransitionTest, ParametersWorkWithoutAControllerFile) {
    SceneObject& object = game.CreateObject("Canvas");
    AnimationController& controller = object.AddComponent<AnimationController>();
    controller.SetBool("Walk", true);
    controller.SetFloat("Aim", 0.75f);
    controller.SetTrigger("Chapter1");
    RunFrames(game, 3);

    EXPECT_TRUE(controller.GetBool("Walk"));
    EXPECT_EQ(controller.GetFloat("Aim"), 0.75f);
    EXPECT_TRUE(controller.IsTriggerSet("Chapter1"));
    EXPECT_EQ(controller.CurrentStateName(), "");
    // A name read as another kind is not mixed up with it.
    EXPECT_FALSE(controller.GetBool("Aim"));
    controller.SetBool("Aim", true);
    EXPECT_EQ(controller.GetFloat("Aim"), 0.75f);
}

TEST_F(ControllerTransitionTest, SpawnedCopyStartsAfreshAndMovesItsOwnObjects) {
    SceneObject& bat = game.CreateObject("Bat");
    // The curve finds its target by the path "Wing" below the controller's object, so this must be
    // a child with that name.
    SceneObject& wing = game.CreateObject("Wing", &bat);
    AnimationController& controller = bat.AddComponent<AnimationController>();
    controller.SetDefinition(ControllerFromJson(R"({"controller": "Bat",
      "parameters": [{"name": "Fly", "type": "trigger"}],
      "clips": [{"clip": "Flap", "length": 1.0, "loop": true,
                 "curves": [{"path": "Wing", "property": "position.y", "keys": [[0, 0], [1, 1]]}]}],
      "states": [{"name": "Rest"}, {"name": "Flap", "clip": "Flap"}],
      "transitions": [{"from": "Rest", "to": "Flap", "conditions": [{"parameter": "Fly"}]}]})"));
    controller.SetTrigger("Fly");
    RunSeconds(game, 0.5);
    ASSERT_TRUE(controller.IsInState("Flap"));

    SceneObject& copy = game.Spawn(bat, Vec3(5.0f, 0.0f, 0.0f), kIdentityRotation);
    AnimationController& copied = *copy.GetComponent<AnimationController>();
    EXPECT_TRUE(copied.IsInState("Rest"));
    copied.SetTrigger("Fly");
    // Wipes what the original's curve wrote, so the 0.75 below can only come from its controller
    // writing again.
    wing.GetTransform().SetLocalPosition(Vec3(0.0f));
    game.RunFrame(0.25);
    // The copy enters Flap with this frame and reaches 0.25, while the original goes from 0.5 to
    // 0.75. A shared clock would give both the same height.
    EXPECT_NEAR(copy.GetTransform().Child(0).LocalPosition().y, 0.25f, 1e-5);
    EXPECT_NEAR(wing.GetTransform().LocalPosition().y, 0.75f, 1e-4);  // the original goes on with its own
}

}  // namespace
}  // namespace lumivar::testing
