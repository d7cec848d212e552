#include "shell/menu_manager.h"

#include <algorithm>
#include <string>

#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/system/system_module.h"
#include "shell/checkpoint_manager.h"
#include "shell/checkpoint_record.h"
#include "shell/music_manager.h"
#include "camera_light/lumivar_light_follow_player.h"
#include "shell/start_sequence.h"
#include "shell/save_keys.h"
#include "shell/scene_reloaders.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

namespace {

constexpr float kLevelMusicFadeSeconds = 1.0f;

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects) object->SetActive(active);
}

}  // namespace

void MenuManager::Describe(TypeInfo<MenuManager>& t) {
    t.Field("Player", &MenuManager::Player);
    // This name and the next differ only in the case of their first letter: this one is the object
    // whose transform is moved, the next the behaviour that runs the opening.
    t.Field("StartSequence", &MenuManager::startSequenceObject);
    t.Field("startSequence", &MenuManager::startSequence);
    t.Field("lumivarLightScript", &MenuManager::lumivarLightScript);
    t.Field("levelSelectionUI", &MenuManager::levelSelectionUI);
    t.Field("menuButton", &MenuManager::menuButton);
    t.Field("exitMenuButton", &MenuManager::exitMenuButton);
    t.Field("settingsMenu", &MenuManager::settingsMenu);
    t.Field("creditsMenu", &MenuManager::creditsMenu);
    t.Field("backButton", &MenuManager::backButton);
    t.Field("pauseMenu", &MenuManager::pauseMenu);
    t.Field("desktopUI", &MenuManager::desktopUI);
    t.Field("mobileLogo", &MenuManager::mobileLogo);
    t.Field("startGameMobileButton", &MenuManager::startGameMobileButton);
    t.Field("startGameMobileText", &MenuManager::startGameMobileText);
    t.Field("levelSelectionMobileButton", &MenuManager::levelSelectionMobileButton);
    t.Field("mainDesktopButtons", &MenuManager::mainDesktopButtons);
    t.Field("desktopButtonsCanvasGroup", &MenuManager::desktopButtonsCanvasGroup);
    t.Field("continueButton", &MenuManager::continueButton);
    t.Field("checkpointButtons", &MenuManager::checkpointButtons);
    t.Field("levelToLoad", &MenuManager::levelToLoad);

    t.Operation("ActivateCompletedCheckpoints", &MenuManager::ActivateCompletedCheckpoints);
    t.Operation("ShowLevelSelectionUI", &MenuManager::ShowLevelSelectionUI);
    t.Operation("HideLevelSelectionUI", &MenuManager::HideLevelSelectionUI);
    t.Operation("ShowCreditsMenu", &MenuManager::ShowCreditsMenu);
    t.Operation("HideCreditsMenu", &MenuManager::HideCreditsMenu);
    t.Operation("OpenSettingsMenu", &MenuManager::OpenSettingsMenu);
    t.Operation("GoBackToMenu", &MenuManager::GoBackToMenu);
    t.Operation("StartGameDesktop", &MenuManager::StartGameDesktop);
    t.Operation("ContinueGame", &MenuManager::ContinueGame);
    t.Operation("LoadCheckpoint", &MenuManager::LoadCheckpoint);
    t.Operation("ExitGame", &MenuManager::ExitGame);
    t.Operation("RestartLevel", &MenuManager::RestartLevel);
    t.Operation("ReloadScene", &MenuManager::ReloadScene);
    t.Operation("LoadNextLevel", &MenuManager::LoadNextLevel);
    t.Operation("LoadThirdLevel", &MenuManager::LoadThirdLevel);
    t.Operation("LoadFourthLevel", &MenuManager::LoadFourthLevel);
}

void MenuManager::OnFirstFrame() {
    Game& game = GetGame();
    if (AnimationController* own = GetComponent<AnimationController>())
        menuAnimator = own->SelfRef<AnimationController>();
    levelSelectionUI->SetActive(false);

    checkpointManager = FindTagged<CheckpointManager>(game, "CheckpointManager");
    musicManager = FindTagged<MusicManager>(game, "MusicManager");
    lvl2loop = musicManager->Slot(kLevel2LoopSlot);
    lvl3melody = musicManager->Slot(kLevel3MelodySlot);
    sequence1 = musicManager->Slot(kSequence1Slot);

    ActivateCompletedCheckpoints();

    // Without the key ContinueGame would have no saved checkpoint to start from, so its button
    // cannot be pressed.
    if (!System(game).Preferences().HasKey(save_keys::kContinue)) continueButton->SetInteractable(false);

    // There is no platform test here: each start shows the mobile entries and hides the desktop
    // ones.
    mobileLogo->SetActive(true);
    startGameMobileButton->SetActive(true);
    startGameMobileText->SetActive(true);
    levelSelectionMobileButton->SetActive(true);
    desktopUI->SetActive(false);
}

void MenuManager::ActivateCompletedCheckpoints() {
    // All buttons are locked first, so a repeated call is right even if the stored number has
    // become smaller, and an absent key leaves them all locked.
    for (const Ref<Button>& entry : checkpointButtons) entry->SetInteractable(false);

    const PreferenceStore& preferences = System(GetGame()).Preferences();
    if (!preferences.HasKey(save_keys::kUnlockedCheckpoints)) return;
    const int unlocked = preferences.GetInt(save_keys::kUnlockedCheckpoints);
    // The stored value is a count, so 3 unlocks buttons 0, 1 and 2. It is clamped as an int before
    // the cast: -2 becomes 0, where a direct cast would give a huge size_t and run past the list.
    const size_t count = static_cast<size_t>(std::clamp(unlocked, 0, static_cast<int>(checkpointButtons.size())));
    for (size_t i = 0; i < count; ++i) checkpointButtons[i]->SetInteractable(true);
}

void MenuManager::ShowLevelSelectionUI() {
    menuAnimator->SetTrigger("Level Selection");
    menuButton->SetActive(false);
    exitMenuButton->SetActive(true);
}

void MenuManager::HideLevelSelectionUI() {
    menuAnimator->SetTrigger("Exit Level Selection");
    menuButton->SetActive(true);
    exitMenuButton->SetActive(false);
}

void MenuManager::ShowCreditsMenu() {
    creditsMenu->SetActive(true);
    backButton->SetActive(true);
    SetAllActive(mainDesktopButtons, false);
}

// Hides the panel alone; the back button and the main buttons that ShowCreditsMenu switched come
// back through GoBackToMenu.
void MenuManager::HideCreditsMenu() { creditsMenu->SetActive(false); }

void MenuManager::OpenSettingsMenu() {
    menuAnimator->SetTrigger("Settings");
    backButton->SetActive(true);
    SetAllActive(mainDesktopButtons, false);
}

void MenuManager::GoBackToMenu() {
    // The first open panel in this order is the only one closed. ActiveInHierarchy also requires
    // the parents of the settings to be active, while ActiveSelf looks at the object's own switch.
    if (settingsMenu->ActiveInHierarchy()) {
        menuAnimator->SetTrigger("Exit Settings");
    } else if (levelSelectionUI->ActiveSelf()) {
        // Fires the same trigger as HideLevelSelectionUI but leaves menuButton and exitMenuButton
        // as they are.
        menuAnimator->SetTrigger("Exit Level Selection");
    } else if (creditsMenu->ActiveSelf()) {
        HideCreditsMenu();
    }
    // Done even when no panel was open, so the main buttons return in each case.
    backButton->SetActive(false);
    SetAllActive(mainDesktopButtons, true);
}

void MenuManager::StartGameDesktop() {
    menuAnimator->SetTrigger("Start Game");
    HideCursor();
    pauseMenu->SetActive(true);
    desktopButtonsCanvasGroup->SetInteractable(false);

    PreferenceStore& preferences = System(GetGame()).Preferences();
    // Written only when absent, so a new start does not lock checkpoints that were already
    // unlocked.
    if (!preferences.HasKey(save_keys::kUnlockedCheckpoints)) preferences.SetInt(save_keys::kUnlockedCheckpoints, 0);
}

void MenuManager::ContinueGame() {
    // The store may hold any int (edited, damaged): the step back is taken
    // wide, and LoadCheckpoint refuses what is no checkpoint.
    const long long stored = System(GetGame()).Preferences().GetInt(save_keys::kContinue);
    LoadCheckpoint(static_cast<int>(std::clamp(stored - 1, static_cast<long long>(kNewGameCheckpoint) - 1,
                                               static_cast<long long>(kLastCheckpoint) + 1)));
}

void MenuManager::LoadCheckpoint(int checkpoint) {
    if (checkpoint < kNewGameCheckpoint || checkpoint > kLastCheckpoint) {
        // Not a place the game can start from: keep the saved "Continue".
        GetGame().Log().Write("LoadCheckpoint: no checkpoint number " + std::to_string(checkpoint));
    } else {
        // Saved before anything is placed or prepared, so the new value stays even if
        // PlaceAtLevel1Checkpoint throws.
        System(GetGame()).Preferences().SetInt(save_keys::kContinue, checkpoint + 1);
        if (checkpoint == kNewGameCheckpoint) {
            checkpointManager->checkpointState = 0;
            pauseMenu->SetActive(true);
        } else if (checkpoint <= kLastLevel1Checkpoint) {
            // These checkpoints lie in the scene that is already open, so the character is moved
            // and no scene is loaded.
            PlaceAtLevel1Checkpoint(checkpoint);
        } else {
            PrepareLevelLoad(checkpoint);
        }
    }

    // Reached from each branch above, including a refused number, which starts the opening without
    // moving anyone.
    pauseMenu->SetActive(true);
    desktopButtonsCanvasGroup->SetInteractable(false);
    // Play begins: the level selection closes, and its "Close" button with
    // it. The "Levels" button stays hidden until the menu is shown again.
    menuAnimator->SetTrigger("Exit Level Selection");
    exitMenuButton->SetActive(false);
    startSequence->StartGameSequence();
}

// Moves the character, the opening object and the camera to one checkpoint. A missing location or
// body throws before anything has moved; a missing camera throws only after the character and the
// opening object have.
void MenuManager::PlaceAtLevel1Checkpoint(int checkpoint) {
    const std::vector<Ref<SceneObject>>& locations = checkpointManager->checkpointLocations;
    if (static_cast<size_t>(checkpoint) >= locations.size())
        throw MissingReference("no checkpoint location " + std::to_string(checkpoint));
    const Vec3 location = locations[static_cast<size_t>(checkpoint)]->GetTransform().Position();
    Transform& character = Player->GetTransform();

    RigidBody* body = Player->GetComponent<RigidBody>();
    if (body == nullptr) throw MissingReference("the character has no RigidBody");
    // A kinematic body ignores gravity and forces, so the character stays where he is put next.
    // This class does not make it dynamic again.
    body->SetBodyType(BodyType::Kinematic);

    character.SetPosition(location);
    const Vec3 placed = character.Position();

    Transform& opening = startSequenceObject->GetTransform();
    // Takes x and y from the placed character but keeps the object's own z; the camera below keeps
    // its z in the same way, so neither changes its depth.
    opening.SetPosition(Vec3(placed.x, placed.y + kOpeningHeightAboveCharacter, opening.Position().z));

    Camera* camera = MainCamera(GetGame());
    if (camera == nullptr) throw MissingReference("no main camera");
    Transform& view = camera->GetTransform();
    view.SetPosition(Vec3(location.x, placed.y + kCameraHeightAboveCharacter, view.Position().z));

    lumivarLightScript->UpdateLumivarLightPosition();
    HideCursor();
}

// Turns a checkpoint number beyond the first level into an animator trigger and, for the second
// and third levels, the key their loaders read on creation. It loads no scene itself.
void MenuManager::PrepareLevelLoad(int checkpoint) {
    PreferenceStore& preferences = System(GetGame()).Preferences();
    // Only LoadNextLevel reads this; the third and fourth levels load by fixed scene numbers, so
    // the value does not matter to their branches.
    levelToLoad = 1;

    if (checkpoint <= 15) {
        menuAnimator->SetTrigger("LoadNextLevel");
        // Checkpoints 11 to 15 become respawn points 1 to 5, so 13 stores 3.
        preferences.SetInt(save_keys::kLevel2Checkpoint, checkpoint - 10);
        StartLevelMusic(lvl2loop, 0.5f);
    } else if (checkpoint == 16) {
        menuAnimator->SetTrigger("LoadThirdLevel");
        // Written explicitly so that a key left from earlier play cannot win; 0 makes the level's
        // loader play its opening.
        preferences.SetInt(save_keys::kLevel3Checkpoint, 0);
        StartLevelMusic(lvl3melody, 0.5f);
    } else if (checkpoint == 17) {
        menuAnimator->SetTrigger("LoadThirdLevel");
        preferences.SetInt(save_keys::kLevel3Checkpoint, 1);
        StartLevelMusic(sequence1, 1.0f);
    } else if (checkpoint <= 21) {
        menuAnimator->SetTrigger("LoadThirdLevel");
        // Checkpoints 18 to 21 become respawn points 2 to 5, so 19 stores 3. No level music starts
        // here, and the title music is not faded out either.
        preferences.SetInt(save_keys::kLevel3Checkpoint, checkpoint - 16);
    } else {
        // No level key is written for the fourth level, so the keys of the second and third keep
        // their values.
        menuAnimator->SetTrigger("LoadFourthLevel");
    }
    HideCursor();
}

// Crossfades from the menu's music: the slot starts playing, and three sequences run side by side
// for one second, raising it to `volume` while the title theme and the background layer go to 0.
void MenuManager::StartLevelMusic(const Ref<AudioSource>& slot, float volume) {
    slot->Play();
    Behaviour::StartSequence("FadeInLevelMusic", TitleMusicController::StartFade(slot, kLevelMusicFadeSeconds, volume));
    Behaviour::StartSequence("FadeOutTitleTheme", TitleMusicController::StartFade(musicManager->Slot(kTitleThemeSlot),
                                                                                kLevelMusicFadeSeconds, 0.0f));
    Behaviour::StartSequence("FadeOutBackgroundLayer",
                             TitleMusicController::StartFade(musicManager->Slot(kBackgroundLayerSlot),
                                                             kLevelMusicFadeSeconds, 0.0f));
}

void MenuManager::HideCursor() { System(GetGame()).GetDisplay().SetCursorVisible(false); }

void MenuManager::ExitGame() { System(GetGame()).GetApplication().Quit(0); }

void MenuManager::RestartLevel() { ReloadActiveScene(GetGame()); }

// Goes back to the menu in scene 0. The time scale is set on the game and not on the scene, so it
// is put back to 1 here in case play was paused; checkpoint state, music and cursor are also reset
// before the load.
void MenuManager::ReloadScene() {
    Game& game = GetGame();
    game.SetTimeScale(1.0f);
    checkpointManager->checkpointState = 0;
    musicManager->SetUpMusicForMenu();
    System(game).GetDisplay().SetCursorVisible(true);
    game.LoadScene(0);
}

// Loads the scene in levelToLoad, which is the value set in the scene until PrepareLevelLoad
// overwrites it with 1. The music manager is told first, while the old scene is still there.
void MenuManager::LoadNextLevel() {
    musicManager->LoadNextLevel();
    GetGame().LoadScene(levelToLoad);
}

// Uses the music manager's same LoadNextLevel as the other two loaders; only the scene number
// differs.
void MenuManager::LoadThirdLevel() {
    musicManager->LoadNextLevel();
    GetGame().LoadScene(2);
}

void MenuManager::LoadFourthLevel() {
    musicManager->LoadNextLevel();
    GetGame().LoadScene(3);
}

}  // namespace lumivar
