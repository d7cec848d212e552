#include "shell/shell_types.h"

#include "shell/canvas_trigger.h"
#include "shell/checkpoint_manager.h"
#include "shell/disable_object.h"
#include "shell/menu_manager.h"
#include "shell/music_manager.h"
#include "shell/music_trigger.h"
#include "shell/next_checkpoint_behaviour.h"
#include "shell/start_sequence.h"
#include "shell/title_music_controller.h"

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
}

}  // namespace lumivar
