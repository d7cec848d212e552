#include "player/interaction_input.h"

#include "platform/input/input_system.h"
#include "platform/system/system_module.h"
#include "player/interaction_icon_manager.h"
#include "shell/checkpoint_record.h"
#include "shell/save_keys.h"

namespace lumivar {

namespace {
constexpr int kFirstLevel2Checkpoint = 10;
}  // namespace

bool ReturnPressedInRange(Game& game, const InteractionIconManager& range) {
    const InputSystem* input = game.FindModule<InputSystem>();
    return input != nullptr && input->GetActionDown(Action::Use) && range.playerInRange;
}

void DestroyInteractable(const Component& sprite) {
    Transform* parent = sprite.GetTransform().Parent();
    if (parent != nullptr && !parent->Object().IsDestroyed()) sprite.GetGame().Destroy(parent->Object());
}

void DestroyPuzzleItem(Game& game, const Ref<SceneObject>& item) {
    if (item) game.Destroy(*item);
}

void RecordLevel2Checkpoint(Game& game, int checkpoint) {
    RecordReachedCheckpoint(game, checkpoint);
    // Stored relative to the level's first checkpoint: 12 is saved as 12 - 10 = 2.
    System(game).Preferences().SetInt(save_keys::kLevel2Checkpoint, checkpoint - kFirstLevel2Checkpoint);
}

}  // namespace lumivar
