/*
 * Calls methods of scene components by their registered names and checks who is reached, with
 * which argument, and how many receivers are reported. A fixture sets up one object whose
 * component logs each call as text, so tests can compare both the returned count and the log. The
 * last test stands apart: it checks that values stored per type belong to a single game and
 * outlive scene loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/game.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::RunFrames;
using testing::TestGame;

// Notes the operations called on it by name.
class Switchboard : public Behaviour {
public:
    std::vector<std::string> calls;

    // Ties each name to a method. SendOperation and bindings find their receiver through these
    // strings, so a renamed entry must be renamed at the callers too.
    static void Describe(TypeInfo<Switchboard>& t) {
        t.Operation("Press", &Switchboard::Press);
        t.Operation("SetOffset", &Switchboard::SetOffset);
        t.Operation("Aim", &Switchboard::Aim);
    }
    void Press() { calls.push_back("Press"); }
    // Coordinates are cut to whole numbers, which keeps the expected log strings simple.
    void SetOffset(float x, float y, float z) {
        calls.push_back("SetOffset " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " +
                        std::to_string(int(z)));
    }
    void Aim(const Vec3& at) { calls.push_back("Aim " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y))); }
};

class OperationsTest : public ::testing::Test {
protected:
    // Member initialisers run before this body, so the object and its component already exist when
    // the type is registered.
    OperationsTest() { game.Types().Register<Switchboard>("Switchboard"); }

    // Declaration order matters: the object is created from the game and the component from the
    // object.
    TestGame game;
    SceneObject& object = game.CreateObject("Wagon");
    Switchboard& board = object.AddComponent<Switchboard>();
};

TEST_F(OperationsTest, OperationsReachDisabledBehavioursButNotInactiveObjects) {
    struct Case {
        const char* label;
        bool enabled;
        bool objectActive;
        bool reached;
    };
    const Case cases[] = {
        {"enabled", true, true, true},
        {"disabled", false, true, true},
        {"object inactive", true, false, false},
        {"disabled on an inactive object", false, false, false},
    };
    for (const Case& c : cases) {
        // The rows share one component, so the log is emptied and both switches are set anew each
        // time.
        board.calls.clear();
        board.SetEnabled(c.enabled);
        object.SetActive(c.objectActive);
        const OperationBinding binding{object.SelfRef(), "Press", {}};
        binding.Invoke(game);
        EXPECT_EQ(game.SendOperation(object, "Press", {}), c.reached ? 1 : 0) << c.label;
        // Two calls are logged when reached, one from the binding and one from SendOperation,
        // while the count above covers only the latter.
        EXPECT_EQ(board.calls.size(), c.reached ? 2u : 0u) << c.label;
    }
}

// Between BeginBatch and FinishBatch the new object gets no calls. The single entry at the end
// shows that the early call was dropped, not queued for later.
TEST_F(OperationsTest, AnObjectNotYetCreatedGetsNoOperation) {
    game.BeginBatch();
    SceneObject& pending = game.CreateObject("Pending");
    Switchboard& early = pending.AddComponent<Switchboard>();
    EXPECT_EQ(game.SendOperation(pending, "Press", {}), 0) << "before its OnCreate";
    game.FinishBatch();
    EXPECT_EQ(game.SendOperation(pending, "Press", {}), 1);
    EXPECT_EQ(early.calls, std::vector<std::string>{"Press"});
}

TEST_F(OperationsTest, AVectorArgumentReachesThreeFloatAndVectorOperations) {
    EXPECT_EQ(game.SendOperation(object, "SetOffset", OperationArg(Vec3(40, 8, 0))), 1);
    EXPECT_EQ(game.SendOperation(object, "Aim", OperationArg(Vec3(3, -2, 0))), 1);
    EXPECT_EQ(game.SendOperation(object, "SetOffset", OperationArg(4.0f)), 0) << "a float is not a vector";
    EXPECT_EQ(board.calls, (std::vector<std::string>{"SetOffset 40 8 0", "Aim 3 -2"}));
    // A method taking three floats is recorded as taking a Vec3, which is why the same argument
    // fits both methods.
    EXPECT_EQ(game.Types().Find("Switchboard")->FindOperation("SetOffset")->arg, ArgKind::Vec3);
}

// A class-wide value of a behaviour type, as a puzzle's "reached" flag.
struct PuzzleValues {
    bool reached = false;
    int waypoint = -1;
};

TEST(ClassValues, BelongToOneGameSurviveLoadsAndStartAtDefaultsInANewGame) {
    // Held by pointer so that this game can be ended before the next one starts; values kept in
    // globals would then show up in the new game.
    auto game = std::make_unique<TestGame>();
    game->RegisterScene(0, [](Game& g, std::string&) {
        g.CreateObject("Level");
        return true;
    });
    std::string error;
    ASSERT_TRUE(game->LoadSceneNow(0, error));
    game->ClassValues<PuzzleValues>().reached = true;
    game->ClassValues<PuzzleValues>().waypoint = 4;

    TestGame other;  // two games side by side share nothing
    EXPECT_FALSE(other.ClassValues<PuzzleValues>().reached);

    game->LoadScene(0);
    RunFrames(*game, 1);
    EXPECT_TRUE(game->ClassValues<PuzzleValues>().reached) << "a scene load keeps them";
    EXPECT_EQ(game->ClassValues<PuzzleValues>().waypoint, 4);

    game.reset();
    TestGame next;
    EXPECT_FALSE(next.ClassValues<PuzzleValues>().reached) << "a new game starts at the defaults";
    EXPECT_EQ(next.ClassValues<PuzzleValues>().waypoint, -1);
}

}  // namespace
}  // namespace lumivar
