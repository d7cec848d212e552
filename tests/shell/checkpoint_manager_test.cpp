/*
 * Tests how checkpoints are remembered, saved and used to place the character. Entering a
 * checkpoint raises the manager's state and updates two saved values, and the manager can later
 * move the character to the place that belongs to its state. The manager outlives scene reloads,
 * so tests that load the scene fetch it through the game's instance. AssignCheckpoints is called
 * before a move, since it fills in the locations the move looks up.
 */
#include <gtest/gtest.h>

#include <set>

#include "player/player_manager.h"
#include "shell/checkpoint_manager.h"
#include "shell/next_checkpoint_behaviour.h"
#include "shell/save_keys.h"
#include "tests/shell/game_rig.h"

namespace lumivar {
namespace {

using testing::GameRig;
using testing::RunFrames;

// Gives each state its own x, so a move to the wrong checkpoint shows: state 5 gives (50, 2, 0).
Vec3 CheckpointPosition(int state) { return Vec3(10.0f * static_cast<float>(state), 2.0f, 0.0f); }

// Scene 0 as far as checkpoints go: the manager, the ten checkpoint objects
// (less the missing ones), each with its trigger behaviour, and the character
// with his choreography, which shows the hidden light at state 1.
void RegisterCheckpointScene(Game& game, std::set<int> missing = {}) {
    // The set is captured by value because the function is kept and run at later loads, after this
    // call has returned.
    game.RegisterScene(0, [missing](Game& g, std::string&) {
        SceneObject& manager = g.CreateObject("CheckpointManager");
        manager.SetTag("CheckpointManager");
        manager.AddComponent<CheckpointManager>();
        for (int state = 2; state <= 11; ++state) {
            if (missing.count(state) != 0) continue;
            SceneObject& location = g.CreateObject(CheckpointManager::LocationName(state));
            location.GetTransform().SetPosition(CheckpointPosition(state));
            location.AddComponent<NextCheckpointBehaviour>();
        }
        SceneObject& player = g.CreateObject("Character");
        player.SetTag("Player");
        player.GetTransform().SetPosition(Vec3(-5.0f, 1.0f, 0.0f));
        SceneObject& light = g.CreateObject("LumivarLight");
        light.SetActive(false);
        player.AddComponent<PlayerManager>().lumivarLight = light.SelfRef();
        return true;
    });
}

void LoadScene0(Game& game) {
    std::string error;
    // A failed ASSERT leaves just this helper, not the test that called it.
    ASSERT_TRUE(game.LoadSceneNow(0, error)) << error;
}

CheckpointManager& Manager(Game& game) { return *CheckpointManager::checkpointManagerInstance(game); }

Collision EnteredBy(SceneObject& object) {
    Collision c;
    c.object = object.SelfRef();
    c.tag = object.Tag();
    return c;
}

// Calls the checkpoint's trigger method directly, so no body has to travel there. The scene must
// be loaded and hold this checkpoint, or the assertion fails.
void Enter(Game& game, int state, SceneObject& who) {
    SceneObject* location = game.Find(CheckpointManager::LocationName(state));
    ASSERT_NE(location, nullptr);
    location->GetComponent<NextCheckpointBehaviour>()->OnTriggerEnter(EnteredBy(who));
}

TEST(CheckpointManager, OneManagerSurvivesEveryReloadWithItsState) {
    {
        GameRig game;
        RegisterCheckpointScene(game);
        LoadScene0(game);
        CheckpointManager* first = &Manager(game);
        first->checkpointState = 5;

        for (int reload = 0; reload < 3; ++reload) {
            // Every load builds another manager object, so finding just one after the frame, at
            // the first one's address, shows that the newcomer gave way.
            game.LoadScene(0);
            RunFrames(game, 1);
            std::vector<SceneObject*> managers;
            game.FindAllWithTag("CheckpointManager", managers);
            ASSERT_EQ(managers.size(), 1u);
            EXPECT_EQ(managers[0]->GetComponent<CheckpointManager>(), first);
            EXPECT_EQ(&Manager(game), first);
        }
        EXPECT_EQ(Manager(game).checkpointState, 5);
        EXPECT_EQ(game.ScenesLoaded(), 4);
    }
    // The first game ended with the inner block; the second must not see its manager.
    GameRig next;
    EXPECT_FALSE(CheckpointManager::checkpointManagerInstance(next)) << "a new game starts with no instance";
}

TEST(CheckpointManager, RaisesTheStateOnlyForTheExactCheckpointNames) {
    struct Case {
        const char* name;
        int stateBefore;
        int stateAfter;
    };
    // A number counts only in its exact form from 2 to 11: a leading zero, a trailing space,
    // lower-case letters or no number at all leave the state as it was.
    const Case cases[] = {
        {"Light_Butterfly_5", 0, 5},  {"Light_Butterfly_11", 3, 11}, {"Light_Butterfly_2", 1, 2},
        {"Light_Butterfly_5", 7, 7},  // never lowered
        {"Light_Butterfly_12", 0, 0}, {"Light_Butterfly_1", 0, 0},   {"Light_Butterfly_05", 0, 0},
        {"light_butterfly_5", 0, 0},  {"Light_Butterfly_5 ", 0, 0},  {"Light_Butterfly_", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRig game;
        SceneObject& object = game.CreateObject(c.name);
        CheckpointManager& manager = game.CreateObject("Manager").AddComponent<CheckpointManager>();
        manager.checkpointState = c.stateBefore;
        manager.ProgressToNextCheckpointWithName(object);
        EXPECT_EQ(manager.checkpointState, c.stateAfter);
    }
}

TEST(CheckpointManager, MovesTheCharacterOnlyForStatesTwoToEleven) {
    struct Case {
        int state;
        bool moves;
    };
    const Case cases[] = {{2, true}, {5, true}, {11, true}, {0, false}, {1, false}, {12, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        GameRig game;
        RegisterCheckpointScene(game);
        LoadScene0(game);
        Manager(game).AssignCheckpoints();
        Manager(game).checkpointState = c.state;
        SceneObject& player = *game.FindWithTag("Player");

        Manager(game).MovePlayerToCheckpoint();

        // State 5 puts him at (50, 2, 0), while 0, 1, 12 and -1 leave him where the scene set him
        // down. State 1 shows the light instead of moving him.
        const Vec3 expected = c.moves ? CheckpointPosition(c.state) : Vec3(-5.0f, 1.0f, 0.0f);
        EXPECT_EQ(player.GetTransform().Position(), expected);
        EXPECT_EQ(game.FindIncludingInactive("LumivarLight")->ActiveSelf(), c.state == 1);
    }
}

TEST(CheckpointManager, AMissingCheckpointObjectLeavesItsEntryEmpty) {
    GameRig game;
    RegisterCheckpointScene(game, {6});
    LoadScene0(game);
    Manager(game).AssignCheckpoints();

    // A location's index is its state minus 2: index 3 is state 5, index 4 the missing state 6,
    // and 0 and 9 are the ends, states 2 and 11. The gap does not shift the later entries.
    EXPECT_TRUE(Manager(game).checkpointLocations[3]);
    EXPECT_FALSE(Manager(game).checkpointLocations[4]) << "Light_Butterfly_6 is missing";
    EXPECT_EQ(Manager(game).checkpointLocations[0]->Name(), "Light_Butterfly_2");
    EXPECT_EQ(Manager(game).checkpointLocations[9]->Name(), "Light_Butterfly_11");

    Manager(game).checkpointState = 6;
    // The throw comes before the character is moved, as his unchanged position shows.
    EXPECT_THROW(Manager(game).MovePlayerToCheckpoint(), MissingReference) << "a fault of the scene";
    EXPECT_EQ(game.FindWithTag("Player")->GetTransform().Position(), Vec3(-5.0f, 1.0f, 0.0f));
}

TEST(NextCheckpointBehaviour, RecordsTheFurthestCheckpointReached) {
    GameRig game;
    RegisterCheckpointScene(game);
    LoadScene0(game);
    SceneObject& player = *game.FindWithTag("Player");
    PreferenceStore& prefs = game.Prefs();

    // Reaching state 7 saves 7 as the unlocked count and 6 as Continue, one less than the state.
    Enter(game, 7, player);
    EXPECT_EQ(Manager(game).checkpointState, 7);
    EXPECT_EQ(prefs.GetInt(save_keys::kUnlockedCheckpoints), 7);
    EXPECT_EQ(prefs.GetInt(save_keys::kContinue), 6);

    // Walking back through an earlier one re-records the furthest.
    Enter(game, 5, player);
    EXPECT_EQ(Manager(game).checkpointState, 7);
    EXPECT_EQ(prefs.GetInt(save_keys::kUnlockedCheckpoints), 7);
    EXPECT_EQ(prefs.GetInt(save_keys::kContinue), 6);

    // Anything but the character is ignored.
    SceneObject& fox = game.CreateObject("Fox");
    fox.SetTag("Fox");
    Enter(game, 9, fox);
    EXPECT_EQ(Manager(game).checkpointState, 7);
    EXPECT_EQ(prefs.GetInt(save_keys::kContinue), 6);
}

TEST(NextCheckpointBehaviour, LeavesAHigherUnlockedCountAlone) {
    GameRig game;
    RegisterCheckpointScene(game);
    LoadScene0(game);
    game.Prefs().SetInt(save_keys::kUnlockedCheckpoints, 20);
    game.Prefs().SetInt(save_keys::kContinue, 19);

    // Continue follows the manager's state, here 4 - 1 = 3, even though the saved 19 was higher;
    // the unlocked count keeps its 20.
    Enter(game, 4, *game.FindWithTag("Player"));

    EXPECT_EQ(game.Prefs().GetInt(save_keys::kUnlockedCheckpoints), 20);
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kContinue), 3);
}

}  // namespace
}  // namespace lumivar
