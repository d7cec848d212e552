/*
 * Builds the game that the shell tests run in. The GameRig constructor registers the types, then
 * adds the modules, and keeps pointers to the two modules that its accessors hand out.
 * AddMusicManager fills such a game with a complete music manager. Tests that depend on saved
 * values write them through Prefs() before they create the objects that read them on creation.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera_light/camera_light_types.h"
#include "creatures/creatures_types.h"
#include "levels/level1/level1_types.h"
#include "levels/level3_4/level3_4_types.h"
#include "levels/mine/mine_types.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animation_types.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_types.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_types.h"
#include "platform/system/system_module.h"
#include "platform/ui/input_modules.h"
#include "platform/ui/ui_types.h"
#include "player/player_types.h"
#include "props/props_types.h"
#include "shell/music_manager.h"
#include "shell/shell_types.h"
#include "tests/support/test_game.h"

namespace lumivar::testing {

// A test game with every type of the game and the engine modules its
// behaviours reach, preferences in memory only.
class GameRig : public TestGame {
public:
    // With a script, its actions are played into the run as the headless runner does.
    explicit GameRig(std::optional<InputScript> script = std::nullopt) {
        RegisterAudioTypes(Types());
        RegisterAnimationTypes(Types());
        RegisterPhysicsTypes(Types());
        RegisterRenderTypes(Types());
        RegisterUiTypes(Types());
        RegisterShellTypes(Types());
        RegisterPlayerTypes(Types());
        RegisterCameraLightTypes(Types());
        RegisterPropsTypes(Types());
        RegisterCreaturesTypes(Types());
        RegisterLevel1Types(Types());
        RegisterMineTypes(Types());
        RegisterLevel3And4Types(Types());
        // The callback answers every string with an empty optional, so no value reaches the module
        // this way, whichever machine runs the tests.
        system_ = &AddModule(std::make_unique<SystemModule>(*this, "", [](std::string_view) {
            return std::optional<std::string>();
        }));
        if (script) {
            // The script is taken by value, so it can be moved on to the input modules without
            // touching the caller's copy.
            AddInputModules(*this, std::move(*script));
        } else {
            AddInputModules(*this);
        }
        physics_ = &AddModule(std::make_unique<PhysicsWorld>());
        AddModule(std::make_unique<AnimationSystem>());
        AddModule(std::make_unique<AudioSystem>());
    }

    PreferenceStore& Prefs() { return system_->Preferences(); }
    SystemModule& System() { return *system_; }
    PhysicsWorld& Physics() { return *physics_; }

private:
    // Both point at modules handed over to AddModule, so they are not deleted here and are valid
    // as long as the game is.
    SystemModule* system_;
    PhysicsWorld* physics_;
};

// A music manager tagged "MusicManager" with fifteen looping slots, each on
// its own child object "Slot N"; slots 1, 2 and 4 play when created.
inline MusicManager& AddMusicManager(Game& game, float volume = 1.0f) {
    // Everything up to FinishBatch is created as one group, so the slots are configured and the
    // manager's list is filled before the new behaviours get their creation callbacks.
    game.BeginBatch();
    SceneObject& root = game.CreateObject("MusicManager");
    root.SetTag("MusicManager");
    MusicManager& manager = root.AddComponent<MusicManager>();
    for (int slot = 0; slot < kMusicSlotCount; ++slot) {
        // The holder is a child of the root, which lets a test switch off one slot's object
        // without touching the others.
        SceneObject& holder = game.CreateObject("Slot " + std::to_string(slot), &root);
        AudioSource& source = holder.AddComponent<AudioSource>();
        source.SetClip(AudioClip("music " + std::to_string(slot), 120.0));
        source.SetLoop(true);
        source.SetVolume(volume);
        // Has to be set before the batch finishes, because it decides what happens when the source
        // is first enabled.
        source.SetPlayOnEnable(slot == 1 || slot == 2 || slot == 4);
        manager.musicClips[static_cast<size_t>(slot)] = source.SelfRef<AudioSource>();
    }
    game.FinishBatch();
    return manager;
}

}  // namespace lumivar::testing
