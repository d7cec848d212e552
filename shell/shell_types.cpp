#include "shell/shell_types.h"

#include "shell/bound_key_text.h"
#include "shell/canvas_trigger.h"
#include "shell/checkpoint_manager.h"
#include "shell/controls_page.h"
#include "shell/disable_object.h"
#include "shell/exploration_guide.h"
#include "shell/graphical_settings.h"
#include "shell/graphics_dropdown.h"
#include "shell/language_dropdown.h"
#include "shell/language_manager.h"
#include "shell/level2_checkpoint_behaviour.h"
#include "shell/level3_checkpoint_behaviour.h"
#include "shell/menu_manager.h"
#include "shell/music_manager.h"
#include "shell/music_trigger.h"
#include "shell/next_checkpoint_behaviour.h"
#include "shell/pause_manager.h"
#include "shell/scene_reloaders.h"
#include "shell/settings_manager.h"
#include "shell/start_sequence.h"
#include "shell/title_music_controller.h"
#include "shell/translatable_text.h"

namespace lumivar {

void RegisterShellTypes(TypeRegistry& types) {
    types.Register<MusicManager>("MusicManager");
    types.Register<TitleMusicController>("TitleMusicController");
    types.Register<MusicTrigger>("MusicTrigger");
    types.Register<CheckpointManager>("CheckpointManager");
    types.Register<NextCheckpointBehaviour>("NextCheckpointBehaviour");
    types.Register<MenuManager>("MenuManager");
    types.Register<DisableObject>("DisableObject");
    types.Register<StartSequence>("StartSequence");
    types.Register<CanvasTrigger>("CanvasTrigger");
    types.Register<Level2CheckpointBehaviour>("Level2CheckpointBehaviour");
    types.Register<PauseManager>("PauseManager");
    types.Register<RestartLevel>("RestartLevel");
    types.Register<RestartLevel2>("RestartLevel2");
    types.Register<UIManagerLevel3>("UIManagerLevel3");
    types.Register<SettingsManager>("SettingsManager");
    types.Register<GraphicsDropdown>("GraphicsDropdown");
    types.Register<GraphicalSettings>("GraphicalSettings");
    types.Register<LanguageManager>("LanguageManager");
    types.Register<LanguageDropdown>("LanguageDropdown");
    types.Register<TranslatableText>("TranslatableText");
    types.Register<BoundKeyText>("BoundKeyText");
    types.Register<ControlsPage>("ControlsPage");
    types.Register<Level3CheckpointBehaviour>("Level3CheckpointBehaviour");
    types.Register<ExplorationGuide>("ExplorationGuide");
}

}  // namespace lumivar
