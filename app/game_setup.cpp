#include "app/game_setup.h"

#include <system_error>

#include "app/content_location.h"
#include "app/key_controls.h"
#include "app/script_taps.h"
#include "app/stored_bindings.h"
#include "camera_light/camera_light_types.h"
#include "creatures/creatures_types.h"
#include "levels/level1/level1_types.h"
#include "levels/level3_4/level3_4_types.h"
#include "levels/mine/mine_types.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animation_types.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_types.h"
#include "platform/content/content_rules.h"
#include "platform/content/scene_loader.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_types.h"
#include "platform/system/system_module.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/input_modules.h"
#include "platform/ui/ui_types.h"
#include "player/player_types.h"
#include "props/props_types.h"
#include "props/rope_steps.h"
#include "shell/shell_types.h"

namespace lumivar {

namespace {

void RegisterGameTypes(Game& game) {
    TypeRegistry& types = game.Types();
    RegisterUiTypes(types);
    RegisterPhysicsTypes(types);
    RegisterAnimationTypes(types);
    RegisterAudioTypes(types);
    RegisterRenderTypes(types);
    RegisterGameBehaviourTypes(types);

    // What each widget hands to the operations its bindings call; a button passes nothing.
    ContentRules& rules = game.AddModule(std::make_unique<ContentRules>());
    rules.DeclareWidgetValue("Slider", "onValueChanged", ArgKind::Float);
    rules.DeclareWidgetValue("Toggle", "onValueChanged", ArgKind::Bool);
    rules.DeclareWidgetValue("Dropdown", "onValueChanged", ArgKind::Int);
}

}  // namespace

void RegisterGameBehaviourTypes(TypeRegistry& types) {
    RegisterShellTypes(types);
    RegisterPlayerTypes(types);
    RegisterCameraLightTypes(types);
    RegisterPropsTypes(types);
    RegisterCreaturesTypes(types);
    RegisterLevel1Types(types);
    RegisterMineTypes(types);
    RegisterLevel3And4Types(types);
}

std::string DefaultContentRoot() { return FindContentRoot(ExecutableFolder()).string(); }

// Build index 3 under the root "content" gives "content/scenes/3.json".
std::string SceneFilePath(const std::string& contentRoot, int buildIndex) {
    return contentRoot + "/scenes/" + std::to_string(buildIndex) + ".json";
}

std::unique_ptr<Game> CreateGame(const GameSetup& setup) {
    GameOptions options;
    options.seed = setup.seed;
    auto game = std::make_unique<Game>(options);
    const std::string root = setup.contentRoot.empty() ? DefaultContentRoot() : setup.contentRoot;
    game->SetContentRoot(root);

    RegisterGameTypes(*game);
    if (setup.extraTypes) setup.extraTypes(game->Types());

    // Each phase of the frame visits the modules in this order: system and
    // preferences, input, UI, ropes, physics, animation, audio, rendering.
    game->AddModule(std::make_unique<SystemModule>(*game, setup.preferencePath, setup.environment));
    game->AddModule(std::make_unique<StoredBindings>());
    // Script, recorder or replay feeder, input, UI.
    const InputModules input = AddInputModules(*game, setup.inputScript, setup.beforeLatch);
    game->AddModule(std::make_unique<FocusNavigator>(input.input, input.ui));  // menus by keys, before play's keys
    game->AddModule(std::make_unique<KeyControls>());  // after the UI: keys press where pointers do
    game->AddModule(std::make_unique<RopeSteps>());  // each physics step's rope passes, together
    game->AddModule(std::make_unique<PhysicsWorld>());
    if (input.script != nullptr) AimScriptTaps(*game, *input.script);
    game->AddModule(std::make_unique<AnimationSystem>());
    game->AddModule(std::make_unique<AudioSystem>());

    for (int index = 0; index < kSceneCount; ++index) {
        const std::string path = SceneFilePath(root, index);
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored)) game->RegisterScene(index, FileScene(path));
    }
    return game;
}

}  // namespace lumivar
