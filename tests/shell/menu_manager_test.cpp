#include <gtest/gtest.h>

#include <limits>

#include <optional>

#include "shell/save_keys.h"
#include "tests/shell/menu_rig.h"

namespace lumivar {
namespace {

using testing::GameRig;
using testing::MenuRig;
using testing::RunFrames;
using testing::RunSeconds;

bool CursorVisible(GameRig& game) { return game.System().GetDisplay().CursorVisible(); }

TEST(MenuManager, TheLevelSelectionUnlocksOneEntryPerUnlockedCheckpoint) {
    struct Case {
        // Empty leaves the key unwritten, which is a different case from a stored 0.
        std::optional<int> unlocked;
        int interactable;
    };
    // The count is held to the range 0 to 24: a stored 40 unlocks all 24 entries and -3 unlocks
    // none.
    const Case cases[] = {{std::nullopt, 0}, {0, 0}, {1, 1}, {13, 13}, {24, 24}, {40, 24}, {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked ? std::to_string(*c.unlocked) : "absent");
        GameRig game;
        // The key has to exist before Load, whose first frame runs the set-up that reads it.
        if (c.unlocked) game.Prefs().SetInt(save_keys::kUnlockedCheckpoints, *c.unlocked);
        MenuRig rig(game);
        rig.Load();
        for (int entry = 0; entry < MenuManager::kCheckpointEntries; ++entry)
            EXPECT_EQ(rig.Entry(entry).interactable, entry < c.interactable) << "entry " << entry;
    }
}

// The rig builds the phone objects inactive and DesktopUI active, so these checks pass only if the
// set-up has switched each of them over.
TEST(MenuManager, SetUpShowsThePhoneLayoutAndLocksContinueWithoutASave) {
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        GameRig game;
        // A stored 0 still unlocks Continue, so the presence of the key decides and not its value.
        if (saved) game.Prefs().SetInt(save_keys::kContinue, 0);
        MenuRig rig(game);
        rig.Load();
        EXPECT_EQ(rig.Menu().continueButton->interactable, saved);
        EXPECT_FALSE(rig.Object("LevelSelection").ActiveSelf());
        EXPECT_FALSE(rig.Object("DesktopUI").ActiveSelf());
        for (const char* name : {"MobileLogo", "StartGameMobileButton", "StartGameMobileText", "LevelSelectionMobileButton"})
            EXPECT_TRUE(rig.Object(name).ActiveSelf()) << name;
    }
}

// The saved value is one more than the checkpoint number. A stored 12 resumes checkpoint 11, whose
// level 2 key is 11 - 10 = 1, and saving 11 + 1 leaves the 12 in place.
TEST(MenuManager, ContinueFromTheSecondLevelLoadsSceneOneAtTheEndOfItsAnimation) {
    GameRig game;
    game.Prefs().SetInt(save_keys::kContinue, 12);
    MenuRig rig(game);
    rig.Load();

    rig.Menu().ContinueGame();
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kLevel2Checkpoint), 1);
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kContinue), 12);
    EXPECT_EQ(rig.Menu().levelToLoad, 1);
    EXPECT_EQ(rig.OpeningCalls(), 1);

    // 1.2 seconds falls short of the 1.5 second load animation; the further 0.5 makes 1.7 and
    // passes its end.
    RunSeconds(game, 1.2);
    EXPECT_EQ(game.ActiveSceneIndex(), 0) << "the load waits for the animation";
    RunSeconds(game, 0.5);
    EXPECT_EQ(game.ActiveSceneIndex(), 1);
    EXPECT_FALSE(rig.Slot(kTitleThemeSlot).IsPlaying()) << "stopped before the load";
    EXPECT_TRUE(rig.Slot(kLevel2LoopSlot).IsPlaying());
}

TEST(MenuManager, EveryCheckpointNumberBeyondTheFirstLevelPreparesItsLoad) {
    struct Case {
        int checkpoint;
        const char* trigger;
        int scene;
        // In both key fields, empty means that the key must stay unwritten, so a load for one
        // level may not touch the other level's key.
        std::optional<int> level2Key;
        std::optional<int> level3Key;
        int startedSlot;  // -1: the music is left alone
        // Read only when startedSlot is not negative; the other rows carry 0 as a filler.
        float fadedTo;
    };
    std::vector<Case> cases;
    // Level 2 counts its own checkpoints from 0, so 10 to 15 are stored as 0 to 5.
    for (int c = 10; c <= 15; ++c) cases.push_back({c, "LoadNextLevel", 1, c - 10, std::nullopt, kLevel2LoopSlot, 0.5f});
    // Level 3 counts from 16. Its first two checkpoints each start a slot of their own, with
    // different final volumes, so they need separate rows.
    cases.push_back({16, "LoadThirdLevel", 2, std::nullopt, 0, kLevel3MelodySlot, 0.5f});
    cases.push_back({17, "LoadThirdLevel", 2, std::nullopt, 1, kSequence1Slot, 1.0f});
    // 18 to 21 are stored as 2 to 5, and from here on the menu leaves the music as it was.
    for (int c = 18; c <= 21; ++c) cases.push_back({c, "LoadThirdLevel", 2, std::nullopt, c - 16, -1, 0.0f});
    cases.push_back({22, "LoadFourthLevel", 3, std::nullopt, std::nullopt, -1, 0.0f});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkpoint);
        GameRig game;
        MenuRig rig(game);
        rig.Load();
        // 0.8 differs from each expected end volume (0.5, 1.0 and 0), so a fade that never ran
        // cannot pass for one that finished.
        for (int slot = 0; slot < kMusicSlotCount; ++slot) rig.Slot(slot).SetVolume(0.8f);
        // The title theme must be playing now, or the last check of the loop would hold without
        // anything having stopped it.
        rig.Slot(kTitleThemeSlot).Play();

        rig.Menu().LoadCheckpoint(c.checkpoint);

        EXPECT_EQ(game.Prefs().GetInt(save_keys::kContinue), c.checkpoint + 1);
        EXPECT_EQ(game.Prefs().HasKey(save_keys::kLevel2Checkpoint), c.level2Key.has_value());
        if (c.level2Key) {
            EXPECT_EQ(game.Prefs().GetInt(save_keys::kLevel2Checkpoint), *c.level2Key);
        }
        EXPECT_EQ(game.Prefs().HasKey(save_keys::kLevel3Checkpoint), c.level3Key.has_value());
        if (c.level3Key) {
            EXPECT_EQ(game.Prefs().GetInt(save_keys::kLevel3Checkpoint), *c.level3Key);
        }
        // This is 1 even for the rows that end in scene 2 or 3, so the field does not tell which
        // scene follows; the trigger is what differs between the levels.
        EXPECT_EQ(rig.Menu().levelToLoad, 1);
        // Either form is accepted, because the animator may already have moved from the pending
        // trigger into the state.
        EXPECT_TRUE(rig.Animator().IsTriggerSet(c.trigger) || rig.Animator().IsInState(c.trigger));
        EXPECT_FALSE(CursorVisible(game));
        EXPECT_TRUE(rig.Object("PauseMenu").ActiveSelf());
        EXPECT_FALSE(rig.Menu().desktopButtonsCanvasGroup->interactable);
        EXPECT_EQ(rig.OpeningCalls(), 1);

        RunSeconds(game, 1.2);  // the fades take one second, the load animation 1.5
        if (c.startedSlot >= 0) {
            EXPECT_TRUE(rig.Slot(c.startedSlot).IsPlaying());
            // The comparison is exact: a finished fade has to land on its target and not merely
            // close to it.
            EXPECT_EQ(rig.Slot(c.startedSlot).Volume(), c.fadedTo);
            EXPECT_EQ(rig.Slot(kTitleThemeSlot).Volume(), 0.0f);
            EXPECT_EQ(rig.Slot(kBackgroundLayerSlot).Volume(), 0.0f);
        } else {
            EXPECT_EQ(rig.Slot(kTitleThemeSlot).Volume(), 0.8f) << "no music changes";
            EXPECT_EQ(rig.Slot(kBackgroundLayerSlot).Volume(), 0.8f);
        }
        // Together with the first wait this is 2.2 seconds, well past the end of the load
        // animation.
        RunSeconds(game, 1.0);
        EXPECT_EQ(game.ActiveSceneIndex(), c.scene);
        EXPECT_FALSE(rig.Slot(kTitleThemeSlot).IsPlaying());
    }
}

// Checkpoints 0 to 9 lie in the scene that is already loaded, so the menu moves the character, the
// opening and the camera there instead of loading anything.
TEST(MenuManager, ALevelOneCheckpointPlacesTheCharacterInSceneZero) {
    for (int checkpoint = 0; checkpoint <= 9; ++checkpoint) {
        SCOPED_TRACE(checkpoint);
        GameRig game;
        MenuRig rig(game);
        rig.Load();
        LumivarLightFollowPlayer::lumivarLightCheckpoint(game) = 2;  // left by a set piece

        rig.Menu().LoadCheckpoint(checkpoint);

        const Vec3 spot = testing::Level1CheckpointPosition(checkpoint);
        EXPECT_EQ(rig.Object("Character").GetTransform().Position(), spot);
        EXPECT_TRUE(rig.Object("Character").GetComponent<RigidBody>()->IsKinematic());
        // Opening and camera keep fixed offsets from the checkpoint. For checkpoint 3 the spot is
        // (160, -4, 0), which puts the opening at height 54.8 and the camera at 58.8, 40 units
        // apart in depth.
        EXPECT_EQ(rig.Object("StartSequence").GetTransform().Position(), Vec3(spot.x, spot.y + 58.8f, 7.0f));
        EXPECT_EQ(rig.Object("Main Camera").GetTransform().Position(), Vec3(spot.x, spot.y + 62.8f, -33.0f));
        EXPECT_EQ(LumivarLightFollowPlayer::lumivarLightCheckpoint(game), -1) << "the light placed anew";
        EXPECT_EQ(rig.OpeningCalls(), 1);
        EXPECT_FALSE(CursorVisible(game));
        EXPECT_EQ(game.Prefs().GetInt(save_keys::kContinue), checkpoint + 1);
        EXPECT_EQ(rig.Checkpoints().checkpointState, 0) << "unchanged";

        // Three seconds is twice the length of a load animation, so a load started by mistake
        // would have happened by now. The one load counted is the rig's own.
        RunSeconds(game, 3.0);
        EXPECT_EQ(game.ScenesLoaded(), 1) << "no scene load";
    }
}

TEST(MenuManager, ANewGameResetsTheStateAndKeepsTheCursor) {
    GameRig game;
    MenuRig rig(game);
    rig.Load();
    // Any value but 0 would do; it makes the reset visible.
    rig.Checkpoints().checkpointState = 6;

    rig.Menu().LoadCheckpoint(-1);
    // The usual rule of number plus one holds here too: -1 is saved as 0.
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kContinue), 0);
    EXPECT_EQ(rig.Checkpoints().checkpointState, 0);
    EXPECT_TRUE(rig.Object("PauseMenu").ActiveSelf());
    EXPECT_TRUE(CursorVisible(game));
    EXPECT_EQ(rig.OpeningCalls(), 1);

    // Continue now starts a new game again.
    rig.Checkpoints().checkpointState = 3;
    // The key still holds 0, which leads back to checkpoint -1 and so to the same reset.
    rig.Menu().ContinueGame();
    EXPECT_EQ(rig.Checkpoints().checkpointState, 0);
    EXPECT_EQ(rig.OpeningCalls(), 2);
}

TEST(MenuManager, NumbersOutsideTheTableOnlyRunTheCommonEnding) {
    // 23 is just past the last number in the table, and -2 is just below the new game's -1.
    for (int checkpoint : {23, 99, -2}) {
        SCOPED_TRACE(checkpoint);
        GameRig game;
        // An unconditional save would replace the 7 with 24, 100 or -1, so each of the three
        // numbers would be noticed.
        game.Prefs().SetInt(save_keys::kContinue, 7);
        MenuRig rig(game);
        rig.Load();

        rig.Menu().LoadCheckpoint(checkpoint);

        EXPECT_EQ(game.Prefs().GetInt(save_keys::kContinue), 7) << "the saved place is kept";
        EXPECT_EQ(rig.Menu().levelToLoad, 0);
        EXPECT_TRUE(CursorVisible(game));
        EXPECT_TRUE(rig.Object("PauseMenu").ActiveSelf());
        EXPECT_EQ(rig.OpeningCalls(), 1);
        EXPECT_TRUE(game.Log().Contains("no checkpoint number"));
    }
}

// A store edited or damaged to any int: Continue does no arithmetic that overflows.
TEST(MenuManager, ContinueFromAStoredNumberNoCheckpointHasKeepsTheStore) {
    for (const int stored : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -5}) {
        SCOPED_TRACE(stored);
        GameRig game;
        game.Prefs().SetInt(save_keys::kContinue, stored);
        MenuRig rig(game);
        rig.Load();

        rig.Menu().ContinueGame();

        EXPECT_EQ(game.Prefs().GetInt(save_keys::kContinue), stored);
        EXPECT_EQ(rig.Menu().levelToLoad, 0);
        EXPECT_TRUE(game.Log().Contains("no checkpoint number"));
    }
}

TEST(MenuManager, PanelsOpenAndCloseByTheirActiveFlags) {
    GameRig game;
    MenuRig rig(game);
    rig.Load();
    MenuManager& menu = rig.Menu();
    // True only when every main button is active. A false result therefore shows that at least one
    // is hidden, not that all are.
    auto mainButtonsShown = [&] {
        for (const Ref<SceneObject>& b : menu.mainDesktopButtons)
            if (!b->ActiveSelf()) return false;
        return true;
    };

    // Nothing open: only the main buttons come back and the back button goes.
    rig.Object("BackButton").SetActive(true);
    menu.GoBackToMenu();
    EXPECT_FALSE(rig.Object("BackButton").ActiveSelf());
    EXPECT_TRUE(mainButtonsShown());
    // With no panel open, neither exit animation may be requested.
    EXPECT_FALSE(rig.Animator().IsTriggerSet("Exit Settings"));
    EXPECT_FALSE(rig.Animator().IsTriggerSet("Exit Level Selection"));

    menu.ShowCreditsMenu();
    EXPECT_TRUE(rig.Object("Credits").ActiveSelf());
    EXPECT_TRUE(rig.Object("BackButton").ActiveSelf());
    EXPECT_FALSE(mainButtonsShown());
    menu.GoBackToMenu();
    EXPECT_FALSE(rig.Object("Credits").ActiveSelf());
    EXPECT_TRUE(mainButtonsShown());

    menu.OpenSettingsMenu();
    RunSeconds(game, 0.6);
    EXPECT_TRUE(rig.Object("Settings").ActiveInHierarchy()) << "opened by its animation";
    EXPECT_FALSE(mainButtonsShown());
    menu.GoBackToMenu();
    RunSeconds(game, 0.6);
    EXPECT_FALSE(rig.Object("Settings").ActiveSelf()) << "closed by its animation";
    EXPECT_TRUE(mainButtonsShown());

    menu.ShowLevelSelectionUI();
    // The two buttons swap at once, while the panel itself appears only after its animation has
    // run.
    EXPECT_FALSE(rig.Object("MenuButton").ActiveSelf());
    EXPECT_TRUE(rig.Object("ExitMenuButton").ActiveSelf());
    RunSeconds(game, 0.6);
    EXPECT_TRUE(rig.Object("LevelSelection").ActiveSelf());
    menu.GoBackToMenu();
    RunSeconds(game, 0.6);
    EXPECT_FALSE(rig.Object("LevelSelection").ActiveSelf());
    // The panel is closed already; this call is checked for swapping the two buttons back.
    menu.HideLevelSelectionUI();
    EXPECT_TRUE(rig.Object("MenuButton").ActiveSelf());
    EXPECT_FALSE(rig.Object("ExitMenuButton").ActiveSelf());
}

TEST(MenuManager, ChoosingAnEntryTakesTheLevelSelectionsButtonsOffTheScreen) {
    // One number for each route: a new game, a spot in scene 0, and loads of scenes 1 and 3.
    for (int checkpoint : {-1, 3, 12, 22}) {
        SCOPED_TRACE(checkpoint);
        GameRig game;
        MenuRig rig(game);
        rig.Load();
        rig.Menu().ShowLevelSelectionUI();
        RunSeconds(game, 0.6);

        rig.Menu().LoadCheckpoint(checkpoint);
        // 0.6 seconds is less than the 1.5 second load animation, so scene 0 and its buttons are
        // still there to be looked up.
        RunSeconds(game, 0.6);

        EXPECT_FALSE(rig.Object("ExitMenuButton").ActiveSelf()) << "no Close button over the game";
        EXPECT_FALSE(rig.Object("MenuButton").ActiveSelf()) << "nor the Levels button";
    }
}

TEST(MenuManager, StartingAndReturningToTheMenu) {
    GameRig game;
    MenuRig rig(game);
    rig.Load();

    rig.Menu().StartGameDesktop();
    EXPECT_TRUE(rig.Animator().IsTriggerSet("Start Game") || rig.Animator().IsInState("Start Game"));
    EXPECT_FALSE(CursorVisible(game));
    EXPECT_TRUE(rig.Object("PauseMenu").ActiveSelf());
    EXPECT_FALSE(rig.Menu().desktopButtonsCanvasGroup->interactable);
    // Presence is checked apart from the value, so that an absent key cannot be taken for a stored
    // 0.
    EXPECT_TRUE(game.Prefs().HasKey(save_keys::kUnlockedCheckpoints));
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kUnlockedCheckpoints), 0);

    rig.Checkpoints().checkpointState = 8;
    // A stopped clock is how a paused game looks, and the reload has to set it going again.
    game.SetTimeScale(0.0f);
    rig.Menu().ReloadScene();
    RunFrames(game, 1);
    EXPECT_EQ(game.ScenesLoaded(), 2);
    EXPECT_EQ(game.GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(rig.Checkpoints().checkpointState, 0);
    EXPECT_TRUE(CursorVisible(game));
    EXPECT_TRUE(rig.Slot(kTitleThemeSlot).IsPlaying());
    EXPECT_FLOAT_EQ(rig.Slot(kTitleThemeSlot).Volume(), 0.47f);
}

// Starting the game writes 0 only where no count exists; overwriting the 9 would lose the player's
// progress.
TEST(MenuManager, StartGameKeepsAnExistingUnlockedCount) {
    GameRig game;
    game.Prefs().SetInt(save_keys::kUnlockedCheckpoints, 9);
    MenuRig rig(game);
    rig.Load();
    rig.Menu().StartGameDesktop();
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kUnlockedCheckpoints), 9);
}

TEST(MenuManager, ALevelLoadFadeCutShortByTheLoadKeepsItsVolume) {
    GameRig game;
    MenuRig rig(game);
    rig.Load();
    // Starting from silence puts any unfinished fade strictly between 0 and its target of 0.5.
    rig.Slot(kLevel2LoopSlot).SetVolume(0.0f);
    rig.Menu().LoadCheckpoint(12);
    RunSeconds(game, 0.5);
    rig.Menu().LoadNextLevel();  // as if the animation ended early
    RunFrames(game, 1);
    ASSERT_EQ(game.ActiveSceneIndex(), 1);
    const float reached = rig.Slot(kLevel2LoopSlot).Volume();
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 0.5f);
    // Long enough for the one second fade to finish if anything were still driving it.
    RunSeconds(game, 2.0);
    EXPECT_EQ(rig.Slot(kLevel2LoopSlot).Volume(), reached) << "the fade ended with the menu";
}

TEST(MenuManager, RestartLevelReloadsTheActiveScene) {
    GameRig game;
    MenuRig rig(game);
    rig.Load();
    // The index is 0 before and after, so only the load count rising from 1 to 2 proves the
    // reload.
    rig.Menu().RestartLevel();
    RunFrames(game, 1);
    EXPECT_EQ(game.ActiveSceneIndex(), 0);
    EXPECT_EQ(game.ScenesLoaded(), 2);
}

TEST(MenuManager, ExitGameQuits) {
    GameRig game;
    MenuRig rig(game);
    rig.Load();
    rig.Menu().ExitGame();
    EXPECT_TRUE(game.System().GetApplication().QuitRequested());
    EXPECT_EQ(game.System().GetApplication().ExitCode(), 0);
}

}  // namespace
}  // namespace lumivar
