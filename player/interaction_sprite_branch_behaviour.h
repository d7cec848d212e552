#pragma once

#include "platform/core/game.h"
#include "player/interaction_icon_manager.h"
#include "player/player_interaction_manager.h"

namespace lumivar {

// The branch of Level 2: carried, and checkpoint 12 (level key 2) recorded.
// Its icon stays, so another press takes it again and records again.
// A tap on the icon or Return in range does it, and both record: a phone has
// no Return key, and these pick-ups are where Level 2 is continued from.
class InteractionSpriteBranchBehaviour : public Behaviour {
public:
    static constexpr int kCheckpoint = 12;

    Ref<PlayerInteractionManager> playerInteractionManager;  // scene-set; the inventory
    Ref<InteractionIconManager> interactionIconManager;      // scene-set; the range of this interactable
    Ref<SceneObject> puzzleItem;                             // scene-set; the item lying in the world

    static void Describe(TypeInfo<InteractionSpriteBranchBehaviour>& t);

    void OnFrame() override;  // Return in range
    void OnTap() override;

    void Branch();
};

}  // namespace lumivar
