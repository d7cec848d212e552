/*
 * Plays a small level with a pause menu and checks what pausing does to the time scale, the panel,
 * the cursor, running sequences and scene loads. PauseRig registers one builder for scenes 0 to 3,
 * so a test creates a GameRig, puts a PauseRig on it, calls Load and only then acts. It acts
 * through the Escape key, a scripted click or a direct call on the manager, and reads the result
 * from the game's clock and the objects' active flags. The rig looks its objects up again on every
 * call, so the same accessors serve the scene that follows a reload.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "player/player_manager.h"
#include "shell/checkpoint_manager.h"
#include "shell/pause_manager.h"
#include "shell/scene_reloaders.h"
#include "shell/title_music_controller.h"
#include "tests/shell/game_rig.h"

namespace lumivar {
namespace {

using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;

// The character's timed moments: a long one, a slow motion that sets the
// time scale back after real seconds, and a tick every half second.
class Choreography : public Behaviour {
public:
    static void Describe(TypeInfo<Choreography>&) {}
    // Far longer than the tests that use it run, so if it is no longer running, something stopped
    // it.
    Sequence Long() { co_await WaitSeconds{100.0}; }
    // The wait counts real seconds, so it goes on while a pause holds the scale at 0, and the
    // reset to 1 can arrive in the middle of a pause.
    Sequence SlowMotion(float scale, double realSeconds) {
        GetGame().SetTimeScale(scale);
        co_await WaitRealSeconds{realSeconds};
        GetGame().SetTimeScale(1.0f);
    }
    // Writes through the caller's pointer for as long as it is resumed, so the counter must
    // outlive the frames that run it. Its waits are scaled, so a time scale of 0 holds the count.
    Sequence CountScaledSeconds(int* ticks) {
        for (;;) {
            co_await WaitSeconds{0.5};
            ++*ticks;
        }
    }
};

// A level in play: the two managers, the character with his manager, and
// the pause menu (shown, as the menu leaves it once play starts) with its
// panel and the panel's buttons. Built as scene `index` of the game, with
// scenes 0 to 3 all made this way, so reloads land in the same shape.
class PauseRig {
public:
    // The scene builders capture `this`, so the rig must stay alive and in place for as long as
    // the game may load a scene.
    explicit PauseRig(GameRig& game, bool withPlayerManager = true) : game_(game) {
        // Registers the type only if the game does not know it yet, so a second rig on the same
        // game would not register it twice.
        if (game.Types().Find<Choreography>() == nullptr) game.Types().Register<Choreography>("Choreography");
        for (int scene = 0; scene <= 3; ++scene)
            game.RegisterScene(scene, [this, withPlayerManager](Game& g, std::string&) {
                Build(g, withPlayerManager);
                return true;
            });
    }

    // Throws when the load fails, which ends the test before it can dereference a missing object.
    // Hiding the cursor last means that a cursor seen later was shown by the code under test.
    void Load(int scene = 1) {
        std::string error;
        if (!game_.LoadSceneNow(scene, error)) throw std::runtime_error(error);
        RunFrames(game_, 1);
        game_.System().GetDisplay().SetCursorVisible(false);  // play hides it
    }

    PauseManager& Pause() const { return *game_.FindComponentOfType<PauseManager>(); }
    // Looked up among inactive objects too, because the panel and the buttons are inactive until
    // the first pause.
    SceneObject& Panel() const { return *game_.FindIncludingInactive("PausePanel"); }
    SceneObject& Buttons() const { return *game_.FindIncludingInactive("PauseButtons"); }
    Choreography& Player() const { return *game_.FindComponentOfType<Choreography>(); }
    bool Cursor() const { return game_.System().GetDisplay().CursorVisible(); }

    // One frame with the key going down in it (and up before the next).
    void Escape() {
        // The release comes after the frame, so that frame sees the key go down and the next call
        // counts as a new press.
        Input().PressKey(Key::Escape);
        RunFrames(game_, 1);
        Input().ReleaseKey(Key::Escape);
    }
    InputSystem& Input() { return *game_.FindModule<InputSystem>(); }

private:
    void Build(Game& g, bool withPlayerManager) {
        testing::AddMusicManager(g);
        SceneObject& checkpoints = g.CreateObject("CheckpointManager");
        checkpoints.SetTag("CheckpointManager");
        checkpoints.AddComponent<CheckpointManager>();

        SceneObject& character = g.CreateObject("Character");
        character.SetTag("Player");
        character.AddComponent<Choreography>();
        PlayerManager& playerManager = character.AddComponent<PlayerManager>();

        // The menu is wired inside the batch, so the panel, the buttons and the manager reference
        // are all set by the time FinishBatch runs.
        g.BeginBatch();
        SceneObject& menu = g.CreateObject("PauseMenu");
        PauseManager& pause = menu.AddComponent<PauseManager>();
        SceneObject& panel = g.CreateObject("PausePanel", &menu);
        // The panel and the buttons start hidden, to agree with a game that is not paused.
        panel.SetActive(false);
        SceneObject& buttons = g.CreateObject("PauseButtons", &menu);
        buttons.SetActive(false);
        // Hangs directly under the menu, so it can be clicked while running; the resume and
        // restart buttons sit under the hidden group. The operations are bound by name, so
        // renaming a PauseManager method means changing these strings too.
        g.CreateObject("PauseButton", &menu).AddComponent<Button>().onClick = {
            OperationBinding{menu.SelfRef(), "TogglePauseMenu", {}}};
        g.CreateObject("ResumeButton", &buttons).AddComponent<Button>().onClick = {
            OperationBinding{menu.SelfRef(), "ResumeGame", {}}};
        g.CreateObject("RestartButton", &buttons).AddComponent<RestartLevel2>();
        pause.pausePanel = panel.SelfRef();
        pause.pauseButtons = buttons.SelfRef();
        // Without it only the reference stays empty: the character still has his PlayerManager,
        // which the back-to-menu test relies on.
        if (withPlayerManager) pause.playerManager = playerManager.SelfRef<PlayerManager>();
        g.FinishBatch();
    }

    GameRig& game_;
};

TEST(PauseManager, EscapeTogglesOnTheFrameItGoesDownAndTwiceIsRunningAgain) {
    GameRig game;
    PauseRig rig(game);
    rig.Load();

    rig.Escape();
    EXPECT_TRUE(rig.Pause().paused);
    EXPECT_EQ(game.GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(rig.Panel().ActiveSelf());
    EXPECT_TRUE(rig.Buttons().ActiveSelf());
    EXPECT_TRUE(rig.Cursor());

    rig.Escape();
    EXPECT_FALSE(rig.Pause().paused);
    EXPECT_EQ(game.GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(rig.Panel().ActiveSelf());
    EXPECT_FALSE(rig.Buttons().ActiveSelf());
    EXPECT_FALSE(rig.Cursor()) << "running again hides the cursor";

    // If each held frame toggled, 30 toggles would be an even number and leave the game running,
    // so ending up paused shows that only the first frame counted.
    rig.Input().PressKey(Key::Escape);
    RunFrames(game, 30);  // held for half a second
    rig.Input().ReleaseKey(Key::Escape);
    RunFrames(game, 1);
    EXPECT_TRUE(rig.Pause().paused) << "a held key toggles once";
}

// Throws the first parse error, so a mistyped script fails the test instead of running without its
// input.
InputScript Script(const std::string& text) {
    InputScript script;
    std::vector<std::string> errors;
    if (!ParseInputScript(text, "pause.txt", script, errors)) throw std::runtime_error(errors.front());
    return script;
}

TEST(PauseManager, AButtonAndEscapeInOneFrameMeanTheSameAndActOnce) {
    struct Case {
        const char* name;
        bool pausedBefore;
        const char* button;
        bool pausedAfter;
    };
    // In each row a second action would undo the first. In the last one, the button takes paused
    // to running, and an Escape that also toggled would pause again.
    const Case cases[] = {
        {"resume clicked with Escape: running", true, "ResumeButton", false},
        {"the pause button with Escape: paused", false, "PauseButton", true},
        {"the pause button again with Escape: running", true, "PauseButton", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lines carry the time 0.5, so the click and the key land in the same frame.
        GameRig game(Script(std::string("0.5 click ") + c.button + "\n0.5 key Escape\n"));
        PauseRig rig(game);
        rig.Load();
        // Paused before the script's input is due, so these rows also need the script's clock to
        // run on at time scale 0.
        if (c.pausedBefore) rig.Pause().TogglePauseMenu();
        RunSeconds(game, 1.0);
        EXPECT_EQ(rig.Pause().paused, c.pausedAfter);
        EXPECT_EQ(game.GetTime().TimeScale(), c.pausedAfter ? 0.0f : 1.0f);
        EXPECT_EQ(rig.Panel().ActiveSelf(), c.pausedAfter);
    }
}

TEST(PauseManager, ResumeWhileRunningStaysRunning) {
    GameRig game;
    PauseRig rig(game);
    rig.Load();
    // A resume that flipped the flag would pause here, and the Escape below would then set the
    // game running.
    rig.Pause().ResumeGame();
    RunFrames(game, 1);
    EXPECT_FALSE(rig.Pause().paused) << "cleared, not flipped";
    rig.Escape();
    EXPECT_TRUE(rig.Pause().paused) << "the next Escape pauses at once";
}

TEST(PauseManager, GameTimeFadesAndScaledWaitsStandStillWhilePaused) {
    GameRig game;
    PauseRig rig(game);
    rig.Load();
    AudioSource& slot = *MusicManager::musicManagerInstance(game)->Slot(kForestThemeSlot);
    slot.SetVolume(1.0f);
    rig.Player().StartSequence("Fade", TitleMusicController::StartFade(slot.SelfRef<AudioSource>(), 2.0f, 0.0f));
    int ticks = 0;
    rig.Player().StartSequence("Ticks", rig.Player().CountScaledSeconds(&ticks));
    // One tick falls at 0.5 and the next wait is 0.1 seconds in. The half second after the pause
    // brings the total to 1.1, past the tick due at 1.0, so exactly one more is expected. Had the
    // waits run through the pause, its 3 seconds would have added about six.
    RunSeconds(game, 0.6);

    rig.Pause().TogglePauseMenu();
    const double gameTime = game.GetTime().GameTime();
    const float volume = slot.Volume();
    const int ticksAtPause = ticks;
    RunSeconds(game, 3.0);
    EXPECT_EQ(game.GetTime().GameTime(), gameTime);
    EXPECT_EQ(slot.Volume(), volume);
    EXPECT_EQ(ticks, ticksAtPause);

    rig.Pause().ResumeGame();
    RunSeconds(game, 0.5);
    // The tolerance allows for the clock moving in whole frames.
    EXPECT_NEAR(game.GetTime().GameTime(), gameTime + 0.5, 0.02);
    EXPECT_LT(slot.Volume(), volume);
    EXPECT_EQ(ticks, ticksAtPause + 1);
}

TEST(PauseManager, ASlowMotionEndingUnderThePauseLeavesItPausedAndResumeRestoresTheScale) {
    struct Case {
        const char* name;
        double slowMotionSeconds;
        float restored;
    };
    // Both rows pause at scale 0.25 for 2 real seconds. In the first, the slow motion ends after
    // 0.5 and sets 1 under the pause: the scale must still read 0, yet 1 is what resuming brings
    // back. In the second, nothing is set meanwhile, so 0.25 returns.
    const Case cases[] = {
        {"ended while paused: the scale it set comes back", 0.5, 1.0f},
        {"still running: its scale comes back", 10.0, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRig game;
        PauseRig rig(game);
        rig.Load();
        rig.Player().StartSequence("Slow", rig.Player().SlowMotion(0.25f, c.slowMotionSeconds));
        RunFrames(game, 1);
        rig.Escape();
        RunSeconds(game, 2.0);
        EXPECT_TRUE(rig.Pause().paused);
        EXPECT_EQ(game.GetTime().TimeScale(), 0.0f) << "nothing runs behind the panel";

        rig.Escape();
        EXPECT_EQ(game.GetTime().TimeScale(), c.restored);
    }
}

TEST(PauseManager, BackToTheMenuWhilePausedLoadsSceneZeroRunningWithTheMenusMusic) {
    for (const bool withPlayerManager : {true, false}) {
        SCOPED_TRACE(withPlayerManager ? "the character's level" : "Level 4: no character manager");
        GameRig game;
        PauseRig rig(game, withPlayerManager);
        rig.Load(withPlayerManager ? 1 : 3);
        // Any state but 0 will do, so that the 0 read after RestartLevel shows a reset.
        CheckpointManager::checkpointManagerInstance(game)->checkpointState = 6;
        PlayerManager& playerManager = *game.FindComponentOfType<PlayerManager>();
        // Started on the PlayerManager, not on the Choreography that supplies it, because it is
        // the manager's sequences that RestartLevel is expected to stop.
        playerManager.StartSequence("Long", rig.Player().Long());
        const Ref<PlayerManager> player = playerManager.SelfRef<PlayerManager>();
        rig.Escape();

        rig.Pause().RestartLevel();
        // These checks come before another frame runs, so they cover what RestartLevel does at
        // once; the scene itself changes in the frame below.
        EXPECT_EQ(game.GetTime().TimeScale(), 1.0f);
        EXPECT_EQ(CheckpointManager::checkpointManagerInstance(game)->checkpointState, 0);
        const AudioSource& title = *MusicManager::musicManagerInstance(game)->Slot(kTitleThemeSlot);
        EXPECT_TRUE(title.IsPlaying());
        EXPECT_FLOAT_EQ(title.Volume(), MusicManager::kMenuTitleVolume);
        // Without the reference the pause menu cannot reach the character's manager, and the
        // sequence runs on.
        EXPECT_EQ(player->IsSequenceRunning("Long"), !withPlayerManager);
        EXPECT_TRUE(rig.Cursor());

        RunFrames(game, 1);
        EXPECT_EQ(game.ActiveSceneIndex(), 0);
        EXPECT_FALSE(game.TimeScaleHeld());
        EXPECT_FALSE(rig.Pause().paused);
    }
}

TEST(PauseManager, AReloadFromThePausePanelStartsTheNewSceneRunning) {
    GameRig game;
    PauseRig rig(game);
    rig.Load(1);
    rig.Escape();
    ASSERT_TRUE(rig.Cursor());

    game.FindComponentOfType<RestartLevel2>()->RestartLevel();
    RunFrames(game, 2);
    EXPECT_EQ(game.ActiveSceneIndex(), 1);
    // The index is 1 before and after the reload, so the load count is what shows that it
    // happened.
    EXPECT_EQ(game.ScenesLoaded(), 2);
    EXPECT_EQ(game.GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(rig.Pause().paused);
    EXPECT_FALSE(rig.Cursor());
}

TEST(PauseManager, APauseThatLosesItsObjectLetsTheTimeScaleGo) {
    GameRig game;
    PauseRig rig(game);
    rig.Load();
    SceneObject& menu = rig.Pause().Object();
    rig.Escape();
    // Deactivates the menu without unpausing first, so letting go of the scale has to follow from
    // the deactivation itself.
    menu.SetActive(false);
    EXPECT_FALSE(game.TimeScaleHeld());
    EXPECT_EQ(game.GetTime().TimeScale(), 1.0f);

    // Paused again in the frame a load by any other path ends.
    menu.SetActive(true);
    // Only asks for the load, so the Escape that follows lands in the old scene's last frame. The
    // hold its menu takes there must not carry over into scene 2.
    game.LoadScene(2);
    rig.Escape();
    RunFrames(game, 1);
    EXPECT_EQ(game.ActiveSceneIndex(), 2);
    EXPECT_EQ(game.GetTime().TimeScale(), 1.0f);
}

TEST(PauseManager, QuitEndsTheGameWithCodeZero) {
    GameRig game;
    PauseRig rig(game);
    rig.Load();
    // The quit is only recorded as a request, so the test runs on and can read the exit code.
    rig.Pause().QuitGame();
    EXPECT_TRUE(game.System().GetApplication().QuitRequested());
    EXPECT_EQ(game.System().GetApplication().ExitCode(), 0);
}

}  // namespace
}  // namespace lumivar
