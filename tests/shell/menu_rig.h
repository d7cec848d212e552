/*
 * Builds the menu's scene in code so that tests can run the real menu without scene files. The
 * constructor only registers the scene builders; Load then makes scene 0, which runs Build, and
 * steps one frame. The accessors reach into what Build made, so they are for use after Load. Menu
 * and opening are held as plain pointers owned by the game, while the two managers are looked up
 * through their per-game instances.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "camera_light/camera_follow.h"
#include "camera_light/lumivar_light_follow_player.h"
#include "camera_light/lumivar_light_manager.h"
#include "platform/animation/animation_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "shell/checkpoint_manager.h"
#include "shell/menu_manager.h"
#include "shell/start_sequence.h"
#include "player/player_controller.h"
#include "tests/shell/game_rig.h"

namespace lumivar::testing {

// LUMIVAR_SOURCE_DIR has to be defined as a string literal by the build, which lets the fixtures
// be found from any working directory.
inline std::string FixtureRoot() { return std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/game"; }

// Each checkpoint gets its own x, 20 units from the next (checkpoint 3 is at 160), so a character
// sent to the wrong one is noticed.
inline Vec3 Level1CheckpointPosition(int checkpoint) {
    return Vec3(100.0f + 20.0f * static_cast<float>(checkpoint), -4.0f, 0.0f);
}

// Scene 0's menu with everything it reaches, built in code: the two
// managers, the ten Level 1 checkpoint objects, the character, the opening,
// the light, the main camera and the menu canvas with its 24 entries. The
// canvas plays the fixture's menu controller, whose load animations end in
// the loads. Scenes 1 to 3 are empty stand-ins.
class MenuRig {
public:
    // The builder for scene 0 captures this rig, so the rig must stay alive and in place as long
    // as the game may load that scene. A reload runs Build again and points menu_ and opening_ at
    // the new objects.
    explicit MenuRig(GameRig& game) : game_(game) {
        // Set before any load, because Build names the menu controller by a path relative to the
        // content root.
        game.SetContentRoot(FixtureRoot());
        game.RegisterScene(0, [this](Game& g, std::string&) {
            Build(g);
            return true;
        });
        for (int scene = 1; scene <= 3; ++scene)
            game.RegisterScene(scene, [](Game& g, std::string&) {
                g.CreateObject("Level");
                return true;
            });
    }

    void Load() {
        std::string error;
        // Throwing stops the test here with the loader's message, where going on would mean using
        // a menu_ that is still null.
        if (!game_.LoadSceneNow(0, error)) throw std::runtime_error(error);
        RunFrames(game_, 1);  // the set-up runs before the first frame
    }

    // Gives the menu of the latest Build, so after a reload of scene 0 a reference taken earlier
    // should be fetched again.
    MenuManager& Menu() const { return *menu_; }
    AnimationController& Animator() const { return *menu_->GetComponent<AnimationController>(); }
    // Asking for the instance matters after a reload: Build adds another manager object each time,
    // and this finds the one registered for the game.
    CheckpointManager& Checkpoints() const { return *CheckpointManager::checkpointManagerInstance(game_); }
    MusicManager& Music() const { return *MusicManager::musicManagerInstance(game_); }
    AudioSource& Slot(int slot) const { return *Music().musicClips[static_cast<size_t>(slot)]; }
    Button& Entry(int index) const { return *menu_->checkpointButtons[static_cast<size_t>(index)]; }
    // Inactive objects are searched too, since the panels and several buttons start that way. The
    // name must exist, as the result is dereferenced directly.
    SceneObject& Object(const std::string& name) const { return *game_.FindIncludingInactive(name); }
    // How often the opening was started: its title sound plays each time.
    int OpeningCalls() const { return static_cast<int>(opening_->startCanvas->GetComponent<AudioSource>()->StartCount()); }

private:
    SceneObject& Child(Game& g, SceneObject& parent, const std::string& name, bool active = true) {
        SceneObject& object = g.CreateObject(name, &parent);
        object.SetActive(active);
        return object;
    }

    // Objects are made in order of need: the character, light and opening come before the canvas,
    // because the menu's fields take references to them.
    void Build(Game& g) {
        AddMusicManager(g);
        SceneObject& checkpointObject = g.CreateObject("CheckpointManager");
        checkpointObject.SetTag("CheckpointManager");
        checkpointObject.AddComponent<CheckpointManager>();
        for (int checkpoint = 0; checkpoint <= 9; ++checkpoint) {
            // Location names count from 2, so checkpoint 0 uses LocationName(2) and checkpoint 9
            // uses LocationName(11).
            SceneObject& location = g.CreateObject(CheckpointManager::LocationName(checkpoint + 2));
            location.GetTransform().SetPosition(Level1CheckpointPosition(checkpoint));
        }

        SceneObject& player = g.CreateObject("Character");
        player.SetTag("Player");
        player.GetTransform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
        player.AddComponent<RigidBody>();
        player.AddComponent<PlayerController>();
        player.AddComponent<LumivarLightManager>();

        SceneObject& camera = g.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition(Vec3(0.0f, 65.0f, -33.0f));
        camera.AddComponent<Camera>();
        camera.AddComponent<CameraFollow>();

        SceneObject& light = g.CreateObject("LumivarLight");
        LumivarLightFollowPlayer& follow = light.AddComponent<LumivarLightFollowPlayer>();
        follow.target = player.SelfRef();

        SceneObject& opening = g.CreateObject("StartSequence");
        opening.GetTransform().SetPosition(Vec3(0.0f, 60.0f, 7.0f));
        // The opening's controller starts disabled, so it does not animate just because the scene
        // was loaded.
        opening.AddComponent<AnimationController>().SetEnabled(false);
        opening_ = &opening.AddComponent<lumivar::StartSequence>();
        SceneObject& title = g.CreateObject("StartCanvas");
        // OpeningCalls reads the start count of this source, so nothing else in a test should play
        // it.
        title.AddComponent<AudioSource>().SetClip(AudioClip("title", 5.0));
        opening_->startCanvas = title.SelfRef();
        opening_->player = player.SelfRef();
        opening_->mainCamera = camera.SelfRef();
        opening_->lumivarLight = light.SelfRef();

        SceneObject& canvas = g.CreateObject("MenuCanvas");
        AnimationController& animator = canvas.AddComponent<AnimationController>();
        // The tests' timings depend on this controller: its load animations decide when the scene
        // changes.
        animator.controllerFile.path = "controllers/menu.json";
        MenuManager& menu = canvas.AddComponent<MenuManager>();
        menu_ = &menu;
        menu.Player = player.SelfRef();
        menu.startSequenceObject = opening.SelfRef();
        menu.startSequence = opening_->SelfRef<lumivar::StartSequence>();
        menu.lumivarLightScript = follow.SelfRef<LumivarLightFollowPlayer>();
        // The three panels start inactive, which is the closed state that the menu judges by their
        // active flags.
        menu.levelSelectionUI = Child(g, canvas, "LevelSelection", false).SelfRef();
        menu.settingsMenu = Child(g, canvas, "Settings", false).SelfRef();
        menu.creditsMenu = Child(g, canvas, "Credits", false).SelfRef();
        menu.backButton = Child(g, canvas, "BackButton", false).SelfRef();
        menu.menuButton = Child(g, canvas, "MenuButton").SelfRef();
        // Menu and opening share this very button, and the pause menu below, so each sees what the
        // other switches.
        opening_->menuButton = menu.menuButton;
        menu.exitMenuButton = Child(g, canvas, "ExitMenuButton", false).SelfRef();
        menu.pauseMenu = Child(g, canvas, "PauseMenu", false).SelfRef();
        opening_->pauseMenu = menu.pauseMenu;
        // The phone objects start inactive and DesktopUI active, the reverse of what the set-up
        // leaves, so that its work can be seen.
        menu.mobileLogo = Child(g, canvas, "MobileLogo", false).SelfRef();
        menu.startGameMobileButton = Child(g, canvas, "StartGameMobileButton", false).SelfRef();
        menu.startGameMobileText = Child(g, canvas, "StartGameMobileText", false).SelfRef();
        menu.levelSelectionMobileButton = Child(g, canvas, "LevelSelectionMobileButton", false).SelfRef();

        SceneObject& desktop = Child(g, canvas, "DesktopUI");
        menu.desktopUI = desktop.SelfRef();
        SceneObject& mainButtons = Child(g, canvas, "MainButtons");
        menu.desktopButtonsCanvasGroup = mainButtons.AddComponent<CanvasGroup>().SelfRef<CanvasGroup>();
        // All three become main buttons. Two are also handed on by name: Continue to the menu, as
        // its Button component, and Start to the opening, as an object.
        for (const char* name : {"StartButton", "ContinueButton", "CreditsButton"}) {
            SceneObject& button = Child(g, mainButtons, name);
            Button& widget = button.AddComponent<Button>();
            menu.mainDesktopButtons.push_back(button.SelfRef());
            if (std::string(name) == "ContinueButton") menu.continueButton = widget.SelfRef<Button>();
            if (std::string(name) == "StartButton") opening_->startButton = button.SelfRef();
        }
        SceneObject& selection = *menu.levelSelectionUI.Get();
        for (int entry = 0; entry < MenuManager::kCheckpointEntries; ++entry) {
            Button& button = Child(g, selection, "Entry " + std::to_string(entry)).AddComponent<Button>();
            // The position in the array equals the entry number, which is what Entry and the
            // unlocking test count on.
            menu.checkpointButtons[static_cast<size_t>(entry)] = button.SelfRef<Button>();
        }
    }

    GameRig& game_;
    // Null, like opening_, until Build has run.
    MenuManager* menu_ = nullptr;
    lumivar::StartSequence* opening_ = nullptr;
};

}  // namespace lumivar::testing
