#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "shell/checkpoint_manager.h"
#include "shell/menu_manager.h"
#include "tests/shell/game_rig.h"

namespace lumivar::testing {

// Stands in for a behaviour of the opening or the light that the menu calls
// by name: counts the calls.
class CallCounter : public Behaviour {
public:
    int calls = 0;
    static void Describe(TypeInfo<CallCounter>& t) {
        t.Operation("StartGameSequence", &CallCounter::Count);
        t.Operation("UpdateLumivarLightPosition", &CallCounter::Count);
    }
    void Count() { ++calls; }
};

inline std::string FixtureRoot() { return std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/game"; }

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
    explicit MenuRig(GameRig& game) : game_(game) {
        game.SetContentRoot(FixtureRoot());
        if (game.Types().Find<CallCounter>() == nullptr) game.Types().Register<CallCounter>("CallCounter");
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
        if (!game_.LoadSceneNow(0, error)) throw std::runtime_error(error);
        Checkpoints().AssignCheckpoints();  // the opening's job on creation
        RunFrames(game_, 1);  // the set-up runs before the first frame
    }

    MenuManager& Menu() const { return *menu_; }
    AnimationController& Animator() const { return *menu_->GetComponent<AnimationController>(); }
    CheckpointManager& Checkpoints() const { return *CheckpointManager::checkpointManagerInstance(game_); }
    MusicManager& Music() const { return *MusicManager::musicManagerInstance(game_); }
    AudioSource& Slot(int slot) const { return *Music().musicClips[static_cast<size_t>(slot)]; }
    Button& Entry(int index) const { return *menu_->checkpointButtons[static_cast<size_t>(index)]; }
    SceneObject& Object(const std::string& name) const { return *game_.FindIncludingInactive(name); }
    int OpeningCalls() const { return opening_->calls; }
    int LightCalls() const { return light_->calls; }

private:
    SceneObject& Child(Game& g, SceneObject& parent, const std::string& name, bool active = true) {
        SceneObject& object = g.CreateObject(name, &parent);
        object.SetActive(active);
        return object;
    }

    void Build(Game& g) {
        AddMusicManager(g);
        SceneObject& checkpointObject = g.CreateObject("CheckpointManager");
        checkpointObject.SetTag("CheckpointManager");
        checkpointObject.AddComponent<CheckpointManager>();
        for (int checkpoint = 0; checkpoint <= 9; ++checkpoint) {
            SceneObject& location = g.CreateObject(CheckpointManager::LocationName(checkpoint + 2));
            location.GetTransform().SetPosition(Level1CheckpointPosition(checkpoint));
        }

        SceneObject& player = g.CreateObject("Character");
        player.SetTag("Player");
        player.GetTransform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
        player.AddComponent<RigidBody>();

        SceneObject& opening = g.CreateObject("StartSequence");
        opening.GetTransform().SetPosition(Vec3(0.0f, 60.0f, 7.0f));
        opening_ = &opening.AddComponent<CallCounter>();
        light_ = &g.CreateObject("LumivarLight").AddComponent<CallCounter>();

        SceneObject& camera = g.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition(Vec3(0.0f, 65.0f, -33.0f));
        camera.AddComponent<Camera>();

        SceneObject& canvas = g.CreateObject("MenuCanvas");
        AnimationController& animator = canvas.AddComponent<AnimationController>();
        animator.controllerFile.path = "controllers/menu.json";
        MenuManager& menu = canvas.AddComponent<MenuManager>();
        menu_ = &menu;
        menu.Player = player.SelfRef();
        menu.startSequenceObject = opening.SelfRef();
        menu.startSequence = opening_->SelfRef<Behaviour>();
        menu.lumivarLightScript = light_->SelfRef<Behaviour>();
        menu.levelSelectionUI = Child(g, canvas, "LevelSelection", false).SelfRef();
        menu.settingsMenu = Child(g, canvas, "Settings", false).SelfRef();
        menu.creditsMenu = Child(g, canvas, "Credits", false).SelfRef();
        menu.backButton = Child(g, canvas, "BackButton", false).SelfRef();
        menu.menuButton = Child(g, canvas, "MenuButton").SelfRef();
        menu.exitMenuButton = Child(g, canvas, "ExitMenuButton", false).SelfRef();
        menu.pauseMenu = Child(g, canvas, "PauseMenu", false).SelfRef();
        menu.mobileLogo = Child(g, canvas, "MobileLogo", false).SelfRef();
        menu.startGameMobileButton = Child(g, canvas, "StartGameMobileButton", false).SelfRef();
        menu.startGameMobileText = Child(g, canvas, "StartGameMobileText", false).SelfRef();
        menu.levelSelectionMobileButton = Child(g, canvas, "LevelSelectionMobileButton", false).SelfRef();

        SceneObject& desktop = Child(g, canvas, "DesktopUI");
        menu.desktopUI = desktop.SelfRef();
        SceneObject& mainButtons = Child(g, canvas, "MainButtons");
        menu.desktopButtonsCanvasGroup = mainButtons.AddComponent<CanvasGroup>().SelfRef<CanvasGroup>();
        for (const char* name : {"StartButton", "ContinueButton", "CreditsButton"}) {
            SceneObject& button = Child(g, mainButtons, name);
            Button& widget = button.AddComponent<Button>();
            menu.mainDesktopButtons.push_back(button.SelfRef());
            if (std::string(name) == "ContinueButton") menu.continueButton = widget.SelfRef<Button>();
        }
        SceneObject& selection = *menu.levelSelectionUI.Get();
        for (int entry = 0; entry < MenuManager::kCheckpointEntries; ++entry) {
            Button& button = Child(g, selection, "Entry " + std::to_string(entry)).AddComponent<Button>();
            menu.checkpointButtons[static_cast<size_t>(entry)] = button.SelfRef<Button>();
        }
    }

    GameRig& game_;
    MenuManager* menu_ = nullptr;
    CallCounter* opening_ = nullptr;
    CallCounter* light_ = nullptr;
};

}  // namespace lumivar::testing
