#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_module.h"
#include "platform/core/game.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::RunFrames;
using testing::TestGame;

// Writes every hook it receives into a shared journal.
class Recorder : public Behaviour {
public:
    // Borrowed, and used without a null check in Note, so it must be set before the first hook
    // arrives.
    std::vector<std::string>* journal = nullptr;
    std::string label;

    // An entry is the label, a dot and the hook: label "a" in OnFrame gives "a.OnFrame".
    void Note(const char* hook) { journal->push_back(label + "." + hook); }
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnFirstFrame() override { Note("OnFirstFrame"); }
    void OnPhysicsStep() override { Note("OnPhysicsStep"); }
    void OnFrame() override { Note("OnFrame"); }
    void OnLateFrame() override { Note("OnLateFrame"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Built in a batch so the journal is set before OnCreate runs.
Recorder& AddRecorder(Game& game, std::vector<std::string>& journal, const std::string& label) {
    // Batches nest. When the caller already has one open, the FinishBatch below brings nothing
    // alive and the creation hooks wait for the outer batch to finish.
    game.BeginBatch();
    Recorder& r = game.CreateObject(label).AddComponent<Recorder>();
    r.journal = &journal;
    r.label = label;
    game.FinishBatch();
    return r;
}

TEST(FrameLoop, HooksRunInPhaseOrderWithinAFrame) {
    std::vector<std::string> journal;  // outlives the game, whose end still runs hooks
    TestGame game;
    game.BeginBatch();
    AddRecorder(game, journal, "a");
    AddRecorder(game, journal, "b");
    game.FinishBatch();
    // Creation hooks run per object as the batch goes live.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnCreate", "a.OnEnable", "b.OnCreate", "b.OnEnable"}));

    // Drops the creation hooks, so the next comparison covers the frame alone.
    journal.clear();
    game.RunFrame(0.02);  // exactly one physics step
    // Each phase visits both objects before the next phase begins; one object does not run through
    // all its hooks first. Within a phase the order is that of creation.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnFirstFrame", "b.OnFirstFrame", "a.OnPhysicsStep",
                                                 "b.OnPhysicsStep", "a.OnFrame", "b.OnFrame", "a.OnLateFrame",
                                                 "b.OnLateFrame"}));
}

TEST(FrameLoop, PhysicsStepsFollowTheAccumulatedScaledTime) {
    struct Case {
        double frameDelta;
        int frames;
        float timeScale;
        int expectedSteps;
    };
    // Steps are total scaled time divided by 0.02. With 0.05 per frame, the first frame runs two
    // steps and keeps 0.01, so the second has 0.06 and runs three; four frames give 0.2 s and 10
    // steps. The totals fall exactly on a step boundary, so an accumulator that drops a rounding
    // error would come out one step short.
    const Case cases[] = {
        {1.0 / 60.0, 60, 1.0f, 50},  // one second of frames: 50 steps of 0.02
        {0.05, 4, 1.0f, 10},         // two or three steps in one frame
        {1.0 / 60.0, 60, 0.5f, 25},  // half speed
        {1.0 / 60.0, 60, 0.0f, 0},   // paused: no step at all
    };
    for (const Case& c : cases) {
        // A new journal and game for each case, so no leftover time carries over into the next
        // count.
        std::vector<std::string> journal;
        TestGame game;
        AddRecorder(game, journal, "a");
        game.SetTimeScale(c.timeScale);
        RunFrames(game, c.frames, c.frameDelta);
        const auto steps = std::count(journal.begin(), journal.end(), "a.OnPhysicsStep");
        EXPECT_EQ(steps, c.expectedSteps) << "delta " << c.frameDelta << " scale " << c.timeScale;
    }
}

// A pause button's press pauses the game in one frame's updates and the
// next frame's input resumes it, sixty times over: the physics clock stays
// with game time (a lift follows its clip by the two, and throws its rider
// once they part).
TEST(FrameLoop, PausesAndResumesByInputKeepThePhysicsClockWithGameTime) {
    struct PauseButton : Behaviour {
        int frames = 0;
        void OnFrame() override {
            if (++frames % 10 == 0) GetGame().SetTimeScale(0.0f);
        }
    };
    struct ResumeKey : EngineModule {
        void LatchInput(Game& game) override {
            if (game.GetTime().TimeScale() == 0.0f) game.SetTimeScale(1.0f);
        }
    };
    TestGame game;
    game.AddModule(std::make_unique<ResumeKey>());
    game.CreateObject("pause").AddComponent<PauseButton>();
    RunFrames(game, 600, 1.0 / 60.0);
    EXPECT_NEAR(game.GetTime().PhysicsTime(), game.GetTime().GameTime(), Time::kFixedDeltaTime);
}

TEST(FrameLoop, DeltaTimeInsideAPhysicsStepIsTheFixedDelta) {
    struct Probe : Behaviour {
        // Starts at -1, a value no delta here takes, so a hook that did not run fails the test.
        float seenInStep = -1, seenInFrame = -1;
        void OnPhysicsStep() override { seenInStep = GetGame().GetTime().DeltaTime(); }
        void OnFrame() override { seenInFrame = GetGame().GetTime().DeltaTime(); }
    };
    TestGame game;
    Probe& probe = game.CreateObject("p").AddComponent<Probe>();
    // Long enough for two physics steps, with 0.01 s left over. The same DeltaTime call must
    // answer 0.02 inside a step and 0.05 in the frame hook that follows.
    game.RunFrame(0.05);
    EXPECT_FLOAT_EQ(probe.seenInStep, 0.02f);
    EXPECT_FLOAT_EQ(probe.seenInFrame, 0.05f);
}

TEST(FrameLoop, BehaviourEnabledMidFrameGetsFirstFrameBeforeItsFirstUpdate) {
    struct Enabler : Behaviour {
        Behaviour* other = nullptr;
        void OnFrame() override { other->SetEnabled(true); }
    };
    std::vector<std::string> journal;  // outlives the game, whose end still runs hooks
    TestGame game;
    // Created before the recorder, so its OnFrame comes first in the pass and the recorder's turn
    // is still ahead when it is enabled.
    Enabler& enabler = game.CreateObject("enabler").AddComponent<Enabler>();
    Recorder& late = AddRecorder(game, journal, "late");
    // Disabled before any frame has run, so its OnFirstFrame is still owed when the enabler
    // switches it back on.
    late.SetEnabled(false);
    enabler.other = &late;
    // Discards the hooks of creation and of the disabling above.
    journal.clear();

    game.RunFrame(0.01);  // no physics step this frame
    // Enabled during the frame phase by an earlier behaviour: it joins this
    // frame's pass, first frame hook first.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.OnEnable", "late.OnFirstFrame", "late.OnFrame",
                                                 "late.OnLateFrame"}));
}

TEST(FrameLoop, ABehaviourThatWentLiveBetweenFramesStartsBeforeTheFramesInput) {
    // Stands for the UI: a press it routes must find its controller set up.
    struct Input : EngineModule {
        std::vector<std::string>* journal = nullptr;
        void LatchInput(Game&) override { journal->push_back("input.LatchInput"); }
    };
    std::vector<std::string> journal;  // outlives the game, whose end still runs hooks
    TestGame game;
    // The module is handed over to the game; the returned reference still has the concrete type,
    // which lets the journal be set on it. This must happen before a frame runs, as LatchInput
    // uses the pointer unchecked.
    game.AddModule(std::make_unique<Input>()).journal = &journal;
    AddRecorder(game, journal, "controller");
    journal.clear();

    game.RunFrame(0.01);  // no physics step this frame
    // OnFirstFrame runs ahead of the input here, and is not repeated when the frame phase reaches
    // the same behaviour.
    EXPECT_EQ(journal, (std::vector<std::string>{"controller.OnFirstFrame", "input.LatchInput", "controller.OnFrame",
                                                 "controller.OnLateFrame"}));
}

TEST(FrameLoop, ObjectsCreatedDuringAPassJoinTheLaterPhasesOnly) {
    struct Spawner : Behaviour {
        std::vector<std::string>* journal = nullptr;
        // Limits the spawning to one child; without it the second frame would add another and its
        // hooks would show up in the second comparison.
        bool done = false;
        void OnFrame() override {
            if (done) return;
            done = true;
            // The batch inside AddRecorder closes within this hook, so the child's OnCreate and
            // OnEnable run while the spawner's OnFrame is still on the stack.
            AddRecorder(GetGame(), *journal, "child");
        }
    };
    std::vector<std::string> journal;  // outlives the game, whose end still runs hooks
    TestGame game;
    Recorder& off = AddRecorder(game, journal, "off");
    // A disabled behaviour in the same game: the additions made during the pass must not draw it
    // in.
    off.SetEnabled(false);
    Spawner& spawner = game.CreateObject("spawner").AddComponent<Spawner>();
    spawner.journal = &journal;
    journal.clear();

    game.RunFrame(0.01);
    // Not this frame's OnFrame pass, but its late pass; nothing for the disabled one.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnCreate", "child.OnEnable", "child.OnFirstFrame",
                                                 "child.OnLateFrame"}));
    journal.clear();
    // The two frames of 0.01 s add up to 0.02, which is why a physics step appears now and did not
    // in the first frame. OnFirstFrame has had its one call and stays away.
    game.RunFrame(0.01);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnPhysicsStep", "child.OnFrame", "child.OnLateFrame"}));
}

TEST(FrameLoop, DeactivationAndDestructionRunDisableAndDestroyOnce) {
    std::vector<std::string> journal;  // outlives the game, whose end still runs hooks
    TestGame game;
    Recorder& r = AddRecorder(game, journal, "r");
    SceneObject& object = r.Object();
    journal.clear();

    object.SetActive(false);
    // Repeats the state the object already has, so it must not add a second OnDisable.
    object.SetActive(false);
    // No hook reaches the inactive object, but the 0.01 s still accumulates; together with the
    // next frame it makes the one physics step in the list.
    game.RunFrame(0.01);
    object.SetActive(true);
    // The object was switched off before its first frame, so it still gets OnFirstFrame and a
    // whole last frame. Then the end of the frame runs OnDisable before OnDestroy.
    game.Destroy(object);
    EXPECT_FALSE(object.IsDestroyed());  // a plain Destroy waits for the end of the frame
    game.RunFrame(0.01);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.OnFirstFrame", "r.OnPhysicsStep",
                                                 "r.OnFrame", "r.OnLateFrame", "r.OnDisable", "r.OnDestroy"}));
}

TEST(FrameLoop, DelayedDestructionWaitsForScaledTime) {
    TestGame game;
    SceneObject& object = game.CreateObject("doomed");
    // A handle instead of the plain reference, since it can still be asked once the object is
    // gone.
    const Ref<SceneObject> ref = object.SelfRef();
    game.Destroy(object, 0.5f);
    RunFrames(game, 29);  // 0.483 s
    EXPECT_TRUE(ref.IsAlive());
    // The 60 paused frames are a full second of unscaled time, well past the delay, so a timer
    // that ignored the scale would destroy the object here.
    game.SetTimeScale(0.0f);
    RunFrames(game, 60);
    EXPECT_TRUE(ref.IsAlive()) << "a paused game destroys nothing on a timer";
    game.SetTimeScale(1.0f);
    // Brings the scaled time to 31 frames, about 0.517 s. Stopping at 30 would land on 0.5 itself
    // and leave the result to rounding.
    RunFrames(game, 2);
    EXPECT_FALSE(ref.IsAlive());
}

TEST(FrameLoop, AHeldTimeScaleStaysAtZeroAndTheReleaseRestoresTheLastScaleWritten) {
    struct Case {
        const char* name;
        float before;
        // Applied in order during the hold; the last one is what the release must bring back.
        std::vector<float> writesWhileHeld;
        float restored;
    };
    const Case cases[] = {
        {"nothing written: the scale before the hold", 0.4f, {}, 0.4f},
        {"a slow motion ending under the hold", 0.3f, {1.0f}, 1.0f},
        {"the last of several writes", 1.0f, {0.5f, 2.0f}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game;
        game.SetTimeScale(c.before);
        game.HoldTimeScale();
        // Held twice but released once below: holds are not counted, and a single release ends
        // them.
        game.HoldTimeScale();
        // A write under the hold is remembered without taking effect. In the second case 1.0
        // replaces the 0.3 from before, so the release gives 1.0.
        for (const float scale : c.writesWhileHeld) game.SetTimeScale(scale);
        // Read after the hold begins and compared exactly, so even a tiny advance during the ten
        // frames fails.
        const double gameTime = game.GetTime().GameTime();
        RunFrames(game, 10);
        EXPECT_EQ(game.GetTime().TimeScale(), 0.0f);
        EXPECT_EQ(game.GetTime().GameTime(), gameTime) << "no scaled time passes while held";

        game.ReleaseTimeScale();
        EXPECT_FALSE(game.TimeScaleHeld());
        EXPECT_EQ(game.GetTime().TimeScale(), c.restored);
    }
}

TEST(Handles, DestructionEmptiesEveryHandleAndDereferenceThrows) {
    std::vector<std::string> journal;
    TestGame game;
    Recorder& component = AddRecorder(game, journal, "target");
    SceneObject& object = component.Object();
    const Ref<SceneObject> objectRef = object.SelfRef();
    const Ref<Recorder> componentRef = component.SelfRef<Recorder>();
    // A handle to a derived component converts to one of its base type and follows the same
    // component, so it must empty together with the others.
    const Ref<Behaviour> baseRef = componentRef;
    EXPECT_EQ(baseRef.Get(), &component);

    // Takes effect before it returns, unlike Destroy, so the handles can be checked without
    // running a frame.
    game.DestroyImmediate(object);
    EXPECT_FALSE(objectRef.IsAlive());
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(baseRef.Get(), nullptr);
    // The throw comes from following the handle, before Note could touch the destroyed component.
    EXPECT_THROW(componentRef->Note("x"), MissingReference);

    // The slot is reused by a new object; the old handle stays empty.
    game.RunFrame(0.01);
    SceneObject& fresh = game.CreateObject("fresh");
    // A handle that compared the slot alone would now take the new object for the old one.
    EXPECT_FALSE(objectRef.IsAlive());
    EXPECT_TRUE(fresh.SelfRef().IsAlive());
}

TEST(Handles, AMissingReferenceStopsOnlyTheHookThatFollowedIt) {
    struct Faulty : Behaviour {
        Ref<SceneObject> target;  // never set: a fault of the scene
        // Tells the outcomes apart: 2 if OnFrame carried on past the empty handle, 0 if the fault
        // also cost the behaviour its late hook, 1 if just the failing hook was cut short.
        int reached = 0;
        void OnFrame() override {
            target->SetActive(false);
            ++reached;
        }
        void OnLateFrame() override { ++reached; }
    };
    std::vector<std::string> journal;  // outlives the game, whose end still runs hooks
    TestGame game;
    Faulty& faulty = game.CreateObject("faulty").AddComponent<Faulty>();
    // Created after the faulty object, so its OnFrame comes later in the same pass and shows that
    // the pass went on.
    AddRecorder(game, journal, "after");
    journal.clear();

    game.RunFrame(0.01);
    EXPECT_EQ(faulty.reached, 1) << "the late hook of the same behaviour still runs";
    EXPECT_NE(std::find(journal.begin(), journal.end(), "after.OnFrame"), journal.end());
    EXPECT_TRUE(game.Log().Contains("MissingReference in OnFrame of object 'faulty'"));
}

TEST(Objects, LookupsByTagNameAndHierarchy) {
    struct Marker : Behaviour {};
    TestGame game;
    SceneObject& root = game.CreateObject("Root");
    SceneObject& child = game.CreateObject("Child", &root);
    SceneObject& grandchild = game.CreateObject("Hand", &child);
    grandchild.SetTag("Player");
    Marker& marker = grandchild.AddComponent<Marker>();
    SceneObject& hidden = game.CreateObject("Hidden");
    // Shares the tag with an active object, so the tag lookup has to pass over this one for being
    // inactive.
    hidden.SetTag("Player");
    hidden.SetActive(false);

    EXPECT_EQ(game.FindWithTag("Player"), &grandchild);
    EXPECT_EQ(game.Find("Root/Child/Hand"), &grandchild);
    EXPECT_EQ(game.Find("Hidden"), nullptr);
    EXPECT_EQ(game.FindIncludingInactive("Hidden"), &hidden);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &marker);
    // The search upwards begins with the object itself: the marker sits on the very object that is
    // asked.
    EXPECT_EQ(grandchild.GetComponentInParent<Marker>(), &marker);
    // Hides the grandchild through its parent while its own flag stays set, so lookups must go by
    // the state of the whole chain.
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &marker);
    // Both tagged objects are inactive by now, one by its own flag and one through its parent.
    EXPECT_EQ(game.FindWithTag("Player"), nullptr);
}

TEST(Objects, TransformsComposeThroughParents) {
    TestGame game;
    SceneObject& parent = game.CreateObject("parent");
    SceneObject& child = game.CreateObject("child", &parent);
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    parent.GetTransform().SetLocalScale({-1, 1, 1});
    // Scale applies first, then rotation, then translation: (2,0,0) is mirrored to (-2,0,0),
    // turned by 90 degrees about z to (0,-2,0) and moved to (10,-2,0).
    child.GetTransform().SetLocalPosition({2, 0, 0});

    const Vec3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world.y, -2.0f, 1e-5f);  // mirrored, then turned a quarter
    const Vec3 right = child.GetTransform().Right();
    EXPECT_NEAR(right.y, 1.0f, 1e-5f);  // the right axis ignores scale

    // Sets a world position, so the local one has to be worked out back through the parent's
    // offset, turn and mirroring.
    child.GetTransform().SetPosition({0, 0, 0});
    EXPECT_NEAR(glm::length(child.GetTransform().Position()), 0.0f, 1e-5f);
    child.GetTransform().SetParent(nullptr);
    EXPECT_NEAR(glm::length(child.GetTransform().Position()), 0.0f, 1e-5f) << "reparenting keeps the world position";
}

TEST(Objects, SpawnCopiesAHierarchyAndRemapsInternalReferences) {
    struct Linker : Behaviour {
        Ref<SceneObject> inside;
        Ref<SceneObject> outside;
        std::vector<Ref<Linker>> peers;
        int created = 0;
        void OnCreate() override { ++created; }
        // Names the fields to the type registry by which Spawn can carry them over. The counter is
        // left out, as it belongs to each instance's own OnCreate.
        static void Describe(TypeInfo<Linker>& t) {
            t.Field("inside", &Linker::inside).Field("outside", &Linker::outside).Field("peers", &Linker::peers);
        }
    };
    TestGame game;
    game.Types().Register<Linker>("Linker");
    SceneObject& world = game.CreateObject("World");
    SceneObject& templ = game.CreateObject("Ragdoll");
    // Must come before the components are added; on an active object their OnCreate would run at
    // once and the template's count would not stay 0.
    templ.SetActive(false);
    SceneObject& arm = game.CreateObject("Arm", &templ);
    Linker& rootLinker = templ.AddComponent<Linker>();
    Linker& armLinker = arm.AddComponent<Linker>();
    rootLinker.inside = arm.SelfRef();
    rootLinker.outside = world.SelfRef();
    // A list of component handles, so remapping has to reach inside containers and cover
    // components as well as objects.
    rootLinker.peers = {armLinker.SelfRef<Linker>()};

    SceneObject& copy = game.Spawn(templ, {3, 4, 0}, kIdentityRotation);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_FALSE(templ.ActiveSelf());
    Linker* copied = copy.GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    // Tests the lookup for null before following it, so a lost child ends in the assertion below
    // and not in a crash.
    SceneObject* copiedArm = copy.GetTransform().Find("Arm") ? &copy.GetTransform().Find("Arm")->Object() : nullptr;
    ASSERT_NE(copiedArm, nullptr);
    // A handle into the template's hierarchy now leads to the matching part of the copy, whereas
    // the one pointing outside keeps its target.
    EXPECT_EQ(copied->inside.Get(), copiedArm);
    EXPECT_EQ(copied->outside.Get(), &world);
    EXPECT_EQ(copied->peers[0].Get(), copiedArm->GetComponent<Linker>());
    EXPECT_EQ(copied->created, 1);
    EXPECT_EQ(rootLinker.created, 0) << "the template itself never came alive";
    EXPECT_NEAR(copy.GetTransform().Position().x, 3.0f, 1e-6f);
}

TEST(Scenes, LoadHappensAtFrameEndAndKeptObjectsSurvive) {
    TestGame game;
    int builds = 0;
    // A scene is a function that fills the game and returns whether it succeeded; the captured
    // count shows how often it ran.
    game.RegisterScene(0, [&](Game& g, std::string&) {
        ++builds;
        g.CreateObject("SceneThing");
        return true;
    });
    std::string error;
    ASSERT_TRUE(game.LoadSceneNow(0, error));
    SceneObject& keeper = game.CreateObject("Keeper");
    SceneObject& keptChild = game.CreateObject("KeptChild", &keeper);
    game.KeepAcrossLoads(keptChild);  // keeps the whole root
    // Tied to the object of the first build, so it can be told apart from the one of the same name
    // that the second build creates.
    const Ref<SceneObject> first = game.Find("SceneThing")->SelfRef();

    game.LoadScene(0);
    EXPECT_TRUE(first.IsAlive()) << "the load waits for the end of the frame";
    game.RunFrame(0.01);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_NE(game.Find("SceneThing"), nullptr);
    EXPECT_NE(game.Find("Keeper/KeptChild"), nullptr);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(game.ActiveSceneIndex(), 0);
    EXPECT_NE(game.TraceText().find("\"event\":\"scene_loaded\""), std::string::npos);
}

TEST(Scenes, AFailedBuildLeavesTheRunningSceneAlone) {
    TestGame game;
    game.RegisterScene(0, [](Game& g, std::string&) {
        g.CreateObject("Good");
        return true;
    });
    // Creates an object before it reports failure, so the load has something to clear away.
    game.RegisterScene(1, [](Game& g, std::string& error) {
        g.CreateObject("HalfBuilt");
        error = "broken";
        return false;
    });
    std::string error;
    ASSERT_TRUE(game.LoadSceneNow(0, error));
    EXPECT_FALSE(game.LoadSceneNow(1, error));
    EXPECT_EQ(error, "broken");
    EXPECT_NE(game.Find("Good"), nullptr);
    // Searches inactive objects too, so a leftover cannot pass unnoticed by being switched off.
    EXPECT_EQ(game.FindIncludingInactive("HalfBuilt"), nullptr);
    EXPECT_EQ(game.ActiveSceneIndex(), 0);
}

// Looks up the scene from its OnCreate, as an opening looks for its checkpoints.
class Finder : public Behaviour {
public:
    std::vector<std::string> found;
    // Must be set before the batch finishes, because OnCreate reads it.
    std::string deactivate;  // an object to hide from OnCreate

    void OnCreate() override {
        Game& game = GetGame();
        for (const char* name : {"Checkpoint", "Checkpoint/Flag", "Hidden", "Under Hidden"})
            if (game.Find(name) != nullptr) found.push_back(name);
        if (SceneObject* light = game.FindWithTag("Light")) found.push_back("tag Light: " + light->Name());
        // Switches off an object whose own OnCreate is still to come in the same batch.
        if (SceneObject* doomed = game.Find(deactivate)) doomed->SetActive(false);
    }
};

TEST(Batches, OnCreateFindsEveryActiveObjectOfTheBatchWhereverItStands) {
    std::vector<std::string> journal;
    TestGame game;
    game.BeginBatch();
    // Created first, so its OnCreate runs before the objects it looks for have had their turn.
    Finder& finder = game.CreateObject("Opening").AddComponent<Finder>();
    finder.deactivate = "Later";
    SceneObject& checkpoint = game.CreateObject("Checkpoint");
    game.CreateObject("Flag", &checkpoint);
    game.CreateObject("Lamp").SetTag("Light");
    SceneObject& hidden = game.CreateObject("Hidden");
    hidden.SetActive(false);
    // Its own flag stays on; the hidden parent is what must keep it out of the lookup.
    game.CreateObject("Under Hidden", &hidden);
    AddRecorder(game, journal, "Later");
    game.FinishBatch();

    EXPECT_EQ(finder.found, (std::vector<std::string>{"Checkpoint", "Checkpoint/Flag", "tag Light: Lamp"}));
    // Hidden by an earlier OnCreate before its turn: it never comes alive.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(game.FindIncludingInactive("Later")->ActiveInHierarchy());
    EXPECT_TRUE(checkpoint.ActiveInHierarchy());
}

TEST(Batches, ObjectsDestroyedInsideABatchNeverComeAlive) {
    std::vector<std::string> journal;
    TestGame game;
    game.BeginBatch();
    Recorder& doomed = AddRecorder(game, journal, "doomed");
    game.DestroyImmediate(doomed.Object());
    game.FinishBatch();
    // A few frames give a hook that was merely postponed the time to show up. The empty journal
    // also means no OnDisable or OnDestroy for an object that was not yet alive.
    RunFrames(game, 3);
    EXPECT_TRUE(journal.empty());
}

TEST(Batches, AnAbandonedInnerBatchTakesOnlyItsOwnObjects) {
    TestGame game;
    game.BeginBatch();
    SceneObject& outer = game.CreateObject("Outer");
    game.BeginBatch();
    // Parented to an object of the outer batch, so abandoning the inner one must also unhook it
    // from a parent that stays.
    game.CreateObject("Inner", &outer);
    // Ends the innermost open batch, leaving the outer one to be finished on the next line.
    game.AbandonBatch();
    game.FinishBatch();
    EXPECT_TRUE(outer.ActiveInHierarchy());
    EXPECT_EQ(outer.GetTransform().ChildCount(), 0u);
    EXPECT_EQ(game.FindIncludingInactive("Inner"), nullptr);
}

TEST(Modules, GoLastAddedFirstSoEachOutlivesThoseBuiltOnIt) {
    // A sound device that pulls from the mixer added before it, to its last call.
    struct Mixer : EngineModule {
        bool* alive = nullptr;
        ~Mixer() override { *alive = false; }
    };
    struct Device : EngineModule {
        const bool* mixerAlive = nullptr;
        bool* pulledFromAWholeMixer = nullptr;
        ~Device() override { *pulledFromAWholeMixer = *mixerAlive; }
    };
    bool mixerAlive = true, wholeAtTheEnd = false;
    {
        TestGame game;
        game.AddModule(std::make_unique<Mixer>()).alive = &mixerAlive;
        Device& device = game.AddModule(std::make_unique<Device>());
        device.mixerAlive = &mixerAlive;
        device.pulledFromAWholeMixer = &wholeAtTheEnd;
    }
    EXPECT_TRUE(wholeAtTheEnd);
    EXPECT_FALSE(mixerAlive);
}

}  // namespace
}  // namespace lumivar
