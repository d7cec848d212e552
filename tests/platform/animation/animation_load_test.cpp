/*
 * Checks how animation controllers, clips and players are loaded from content files, and what is
 * reported when they are faulty. Most tests build a raven in an open batch, set a file reference
 * and call AfterLoad by hand, as a scene loader would. Errors are collected in a list and compared
 * by text, because they must lead an author to the right file, line and object. The last tests use
 * the file checker, the kind detection and the path rules without any scene.
 */
#include "tests/platform/animation/animation_test_support.h"

#include "platform/animation/animation_files.h"
#include "platform/animation/content_path.h"

namespace lumivar::testing {
namespace {

// Clip and controller errors begin with this folder, so the expected texts are built from the same
// constant.
const std::string kContent = std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/animation/content";

class AnimationLoadTest : public ::testing::Test {
protected:
    AnimationLoadTest() { game.SetContentRoot(kContent); }
    // Tests that expect errors never finish their batch. This body runs before the members are
    // destroyed, so the game is not torn down with a batch still open.
    ~AnimationLoadTest() override {
        if (inBatch_) game.AbandonBatch();
    }

    // A raven the way the loader leaves it: built in a batch, before any hook.
    SceneObject& MakeRaven(bool withTail = true) {
        // The batch stays open on return so that the test can add its component and load it. It
        // has to be closed by Finish or abandoned before the next raven is made.
        game.BeginBatch();
        inBatch_ = true;
        SceneObject& raven = game.CreateObject("Raven");
        game.CreateObject("Wing", &raven).AddComponent<EventRecorder>();
        // Without the tail, a curve that addresses the path 'Tail' has no target, which is how the
        // error tests provoke that fault.
        if (withTail) game.CreateObject("Tail", &raven);
        raven.AddComponent<EventRecorder>();
        return raven;
    }
    void Finish() {
        game.FinishBatch();
        inBatch_ = false;
    }

    AnimationGame game;
    // Loading appends to this list, so a test that loads more than once clears it in between.
    std::vector<std::string> errors;
    // Mirrors the state of the batch for the destructor. A test that abandons the batch itself has
    // to clear this too.
    bool inBatch_ = false;
};

TEST_F(AnimationLoadTest, ControllerFileLoadsWithItsClipsAndRuns) {
    SceneObject& raven = MakeRaven();
    AnimationController& controller = raven.AddComponent<AnimationController>();
    controller.controllerFile.path = "controllers/raven.json";
    // Resolves the path into a definition and checks its clips against the raven's children and
    // components, so all of them have to exist by now.
    controller.AfterLoad("scene.json", errors);
    Finish();
    ASSERT_TRUE(errors.empty()) << Joined(errors);

    RunFrames(game, 1);
    // The first frame already applies the starting state's curve to the wing's recorder.
    EXPECT_EQ(raven.GetTransform().Find("Wing")->Object().GetComponent<EventRecorder>()->intensity, 0.5f);
    controller.SetTrigger("TakeOff");
    RunSeconds(game, 0.55);
    EXPECT_TRUE(controller.IsInState("Flying"));
    // The event reaches the recorder on the raven itself, the object with the controller, and is
    // called exactly once.
    EXPECT_EQ(raven.GetComponent<EventRecorder>()->calls, (std::vector<std::string>{"Step"}));
}

TEST_F(AnimationLoadTest, LoadErrorsNameTheClipFileLineClipAndWhatIsWrong) {
    SceneObject& raven = MakeRaven(false);
    AnimationController& controller = raven.AddComponent<AnimationController>();
    controller.controllerFile.path = "controllers/cawing.json";
    controller.AfterLoad("scene.json", errors);

    // Ends in a colon so that each expected text can go on with its line in the clip file.
    const std::string clip = kContent + "/clips/caw.json:";
    const std::string expected[] = {
        clip + "5: clip 'Caw': event 'Caw': no behaviour of object 'Raven' has this operation",
        clip + "6: clip 'Caw': event 'SetOffset': operation 'SetOffset' of object 'Raven' takes a float, "
               "the event gives a string",
        clip + "9: clip 'Caw': curve 'position.x' at path 'Tail': no object at this path below object 'Raven'",
        clip + "10: clip 'Caw': curve 'Light.intensity' at path 'Wing': no component type 'Light' is registered",
        clip + "11: clip 'Caw': curve 'EventRecorder.loudness' at path 'Wing': EventRecorder has no field 'loudness'",
    };
    // Comparing the whole list also fixes the order and shows that one fault does not stop the
    // search for the next.
    EXPECT_EQ(errors, std::vector<std::string>(std::begin(expected), std::end(expected))) << Joined(errors);
}

TEST_F(AnimationLoadTest, FaultsOfTheReferenceNameTheSceneObjectAndField) {
    struct Case {
        const char* path;
        // Line of the reference within the scene file. With 0 the message names the scene without
        // a line, as in the third case.
        int line;
        // Only a part of the message. In the first case it stops before the reason, and in the
        // last it names the content file, since there the reference is good and the fault lies in
        // the file.
        const char* expected;
    };
    const Case cases[] = {
        {"controllers/none.json", 12, "scene.json:12: object 'Raven': field 'controller': "},
        {"../outside.json", 3, "scene.json:3: object 'Raven': field 'controller': '../outside.json' leaves the content folder ('..')"},
        {"/etc/controller.json", 0, "scene.json: object 'Raven': field 'controller': '/etc/controller.json' is absolute"},
        {"clips/raven.json", 4, "/clips/raven.json:1: not a controller file"},
    };
    for (const Case& c : cases) {
        SceneObject& raven = MakeRaven();
        AnimationController& controller = raven.AddComponent<AnimationController>();
        controller.controllerFile = ContentFileRef{c.path, c.line};
        errors.clear();
        controller.AfterLoad("scene.json", errors);
        // Each case builds its own raven, so the batch is closed here. Clearing the flag keeps the
        // destructor from abandoning it a second time.
        game.AbandonBatch();
        inBatch_ = false;
        EXPECT_TRUE(Has(errors, c.expected)) << c.path << "\n" << Joined(errors);
    }
}

TEST_F(AnimationLoadTest, SceneFieldsRefusePathsOutsideTheContentFolder) {
    SceneObject& object = game.CreateObject("Camera");
    AnimationPlayer& player = object.AddComponent<AnimationPlayer>();
    // The field is found by its registered name and parsed from JSON, the same way a scene value
    // would reach it.
    const FieldInfo* clips = game.Types().Find("AnimationPlayer")->FindField("clips");
    ASSERT_NE(clips, nullptr);
    std::string error;

    // An entry may name a whole file or, after '#', one clip in it; the text is stored unchanged.
    EXPECT_TRUE(clips->parse(player, ParseOrFail(R"(["clips/camera.json", "clips/camera.json#IncreaseFOV"])"), error));
    ASSERT_EQ(player.clipFiles.size(), 2u);
    EXPECT_EQ(player.clipFiles[1].path, "clips/camera.json#IncreaseFOV");

    // Entries are counted from 0, so the faulty second one is reported as entry 1. Its good
    // neighbour is not taken over either.
    EXPECT_FALSE(clips->parse(player, ParseOrFail(R"(["clips/a.json", "clips/../../secret.json"])"), error));
    EXPECT_NE(error.find("entry 1: 'clips/../../secret.json' leaves the content folder"), std::string::npos) << error;
    EXPECT_EQ(player.clipFiles.size(), 2u);  // a refused list changes nothing

    const FieldInfo* controller = game.Types().Find("AnimationController")->FindField("controller");
    AnimationController& animator = object.AddComponent<AnimationController>();
    EXPECT_FALSE(controller->parse(animator, ParseOrFail(R"("/controllers/x.json")"), error));
    EXPECT_FALSE(controller->parse(animator, ParseOrFail("7"), error));
    EXPECT_TRUE(controller->parse(animator, ParseOrFail("\n\"controllers/x.json\""), error));
    EXPECT_EQ(animator.controllerFile.line, 2);
}

TEST_F(AnimationLoadTest, ControllerFileFaultsAreReportedTogether) {
    SceneObject& raven = MakeRaven();
    AnimationController& controller = raven.AddComponent<AnimationController>();
    controller.controllerFile.path = "controllers/broken.json";
    controller.AfterLoad("scene.json", errors);

    const std::string file = kContent + "/controllers/broken.json:";
    // Three independent faults on neighbouring lines all come out of a single load.
    EXPECT_TRUE(Has(errors, file + "5: controller 'Broken': no state 'C'")) << Joined(errors);
    EXPECT_TRUE(Has(errors, file + "6: controller 'Broken': a transition without conditions needs an exitTime"))
        << Joined(errors);
    EXPECT_TRUE(Has(errors, file + "7: controller 'Broken': trigger 'Go' takes no test")) << Joined(errors);

    errors.clear();
    // This file is well formed, but the clip it names is absent from an existing clip file. The
    // fault is therefore reported at the line of the controller file that asks for the clip.
    controller.controllerFile.path = "controllers/missing_clip.json";
    controller.AfterLoad("scene.json", errors);
    EXPECT_EQ(errors, (std::vector<std::string>{kContent + "/controllers/missing_clip.json:2: controller "
                                                           "'MissingClip': state 'A': 'clips/raven.json' has no clip 'Missing'"}));
}

TEST_F(AnimationLoadTest, FilesAreParsedOncePerGame) {
    SceneObject& raven = MakeRaven();
    AnimationController& first = raven.AddComponent<AnimationController>();
    AnimationController& second = game.CreateObject("Raven2").AddComponent<AnimationController>();
    first.controllerFile.path = "controllers/raven.json";
    // Spelled differently on purpose: once normalized it is the same path, so both controllers
    // must end up with the same definition.
    second.controllerFile.path = "./controllers//raven.json";
    first.AfterLoad("scene.json", errors);
    second.AfterLoad("scene.json", errors);
    EXPECT_EQ(first.Definition(), second.Definition());
    // Clips are shared as well: asking for Fly directly gives the very clip that the controller's
    // second state uses.
    EXPECT_EQ(game.animation->LoadClip(kContent, "clips/raven.json#Fly", "", errors),
              first.Definition()->states[1].clip);

    // A broken file says its faults to every scene that uses it, once per load.
    std::vector<std::string> once;
    game.animation->LoadController(kContent, "controllers/broken.json", "", once);
    game.animation->LoadController(kContent, "controllers/broken.json", "", once);
    // Two loads into the same list leave three faults, not six.
    EXPECT_EQ(once.size(), 3u) << Joined(once);
    std::vector<std::string> again;
    game.animation->LoadController(kContent, "controllers/broken.json", "", again);
    // A fresh list still gets all three, so the faults are kept with the file and are not lost
    // after the first report.
    EXPECT_EQ(again, once);
}

TEST_F(AnimationLoadTest, PlayerLoadsClipFilesAndItsDefault) {
    SceneObject& raven = MakeRaven();
    AnimationPlayer& player = raven.AddComponent<AnimationPlayer>();
    player.clipFiles = {{"clips/raven.json", 7}};
    player.defaultClip = "Perch";
    player.playAutomatically = true;
    player.AfterLoad("scene.json", errors);
    Finish();
    ASSERT_TRUE(errors.empty()) << Joined(errors);

    EXPECT_TRUE(player.HasClip("Fly"));
    // The default clip is already playing once the batch is finished; its event at the start
    // follows in the first frame.
    EXPECT_TRUE(player.IsPlaying("Perch"));
    RunFrames(game, 1);
    EXPECT_EQ(raven.GetComponent<EventRecorder>()->calls, (std::vector<std::string>{"perched"}));
}

TEST_F(AnimationLoadTest, PlayerLoadFaults) {
    SceneObject& raven = MakeRaven(false);
    AnimationPlayer& player = raven.AddComponent<AnimationPlayer>();
    // One sound reference, one file whose clip does not fit this raven, and one file that does not
    // exist. The faults of the last two must not be blamed on Fly.
    player.clipFiles = {{"clips/raven.json#Fly", 3}, {"clips/caw.json", 4}, {"clips/none.json", 5}};
    player.defaultClip = "Soar";
    player.AfterLoad("scene.json", errors);

    // A missing file is reported at the scene line of its list entry, while defaultClip has no
    // line of its own to give.
    EXPECT_TRUE(Has(errors, "scene.json:5: object 'Raven': field 'clips': ")) << Joined(errors);
    EXPECT_TRUE(Has(errors, "scene.json: object 'Raven': field 'defaultClip': no clip 'Soar' among its clips"))
        << Joined(errors);
    EXPECT_TRUE(Has(errors, "caw.json:5: clip 'Caw': event 'Caw': no behaviour of object 'Raven'")) << Joined(errors);
    EXPECT_FALSE(Has(errors, "clip 'Fly'")) << Joined(errors);
}

TEST_F(AnimationLoadTest, PlayerTakesAClipFromAFileAtRunTime) {
    SceneObject& raven = game.CreateObject("Raven");
    game.CreateObject("Wing", &raven);
    raven.AddComponent<EventRecorder>();
    AnimationPlayer& player = raven.AddComponent<AnimationPlayer>();
    // There is no batch here, so the objects are live and the file is loaded by the call itself.
    player.SetClip(ContentFileRef{"clips/raven.json#Fly"});  // "set the clip to flying and play it"
    player.Play();
    RunSeconds(game, 0.25);
    EXPECT_TRUE(player.IsPlaying("Fly"));
    // A quarter of a second into Fly the wing should be near 0.5; the tolerance leaves room for
    // where the frames fall.
    EXPECT_NEAR(raven.GetTransform().Find("Wing")->LocalPosition().y, 0.5f, 0.05f);

    player.SetClip(ContentFileRef{"clips/none.json#Fly"});
    // At run time there is no error list, so the fault goes to the log and the player keeps the
    // clip it had.
    EXPECT_TRUE(game.Log().Contains("none.json"));
    EXPECT_EQ(player.Clip()->name, "Fly");
}

TEST(AnimationFiles, CheckValidatesFilesOnTheirOwn) {
    struct Case {
        std::string file;
        // With a content root the checker also follows the controller's references to clips;
        // without one it judges only the form of the file. The file with the missing clip passes
        // or fails on this flag alone.
        bool withRoot;
        std::string fault;  // "" when the file is sound
    };
    const Case cases[] = {
        {"controllers/raven.json", true, ""},
        {"clips/raven.json", false, ""},
        {"clips/caw.json", false, ""},  // whether objects have its operations is a scene's question
        {"controllers/missing_clip.json", false, ""},  // the form is sound; the clip is looked for with a root
        {"controllers/missing_clip.json", true, "missing_clip.json:2: controller 'MissingClip': state 'A': 'clips/raven.json' has no clip 'Missing'"},
        {"controllers/broken.json", false, "broken.json:6: controller 'Broken': a transition without"},
        {"clips/not_json.json", false, "not_json.json:2: invalid JSON at column 45: trailing comma"},
        {"clips/nowhere.json", false, "nowhere.json"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const bool ok = CheckAnimationFile(kContent + "/" + c.file, errors, c.withRoot ? kContent : "");
        if (c.fault.empty()) {
            EXPECT_TRUE(ok) << c.file << "\n" << Joined(errors);
        } else {
            EXPECT_FALSE(ok) << c.file;
            EXPECT_TRUE(Has(errors, c.fault)) << c.file << "\n" << Joined(errors);
        }
    }
}

TEST(AnimationFiles, DetectsClipAndControllerFiles) {
    EXPECT_EQ(DetectAnimationFile(ParseOrFail(R"({"clip": "A", "length": 1})")), AnimationFileKind::Clip);
    // Either key, a single "clip" or a list "clips", marks a clip file, even when the list is
    // empty.
    EXPECT_EQ(DetectAnimationFile(ParseOrFail(R"({"clips": []})")), AnimationFileKind::Clip);
    EXPECT_EQ(DetectAnimationFile(ParseOrFail(R"({"controller": "C", "states": []})")), AnimationFileKind::Controller);
    EXPECT_EQ(DetectAnimationFile(ParseOrFail(R"({"objects": []})")), AnimationFileKind::None);
    // A document that is not an object is no animation file, and asking must not fail on it.
    EXPECT_EQ(DetectAnimationFile(ParseOrFail("[1]")), AnimationFileKind::None);
}

TEST(AnimationFiles, ContentPathsStayInsideTheContentFolder) {
    // Only a whole segment of '..' is refused, so a file name that merely begins with two dots is
    // accepted. 'clips/../x.json' is refused although it would end up inside the folder.
    const std::pair<const char*, bool> cases[] = {
        {"clips/x.json", true}, {"./clips/x.json", true}, {"clips/..x.json", true},
        {"", false}, {"/clips/x.json", false}, {"..", false}, {"clips/../x.json", false}, {"clips/..", false},
    };
    for (const auto& [path, ok] : cases) {
        std::string error;
        EXPECT_EQ(CheckContentPath(path, error), ok) << path << ": " << error;
    }
    // Drops '.' segments and doubled slashes, which is what lets two spellings of a path share one
    // loaded file.
    EXPECT_EQ(NormalizeContentPath("./clips//a/./b.json"), "clips/a/b.json");
}

}  // namespace
}  // namespace lumivar::testing
