#pragma once

#include "platform/core/game.h"
#include "player/interaction_icon_manager.h"
#include "player/player_interaction_manager.h"

namespace lumivar {

// The second crystal wagon: the character takes hold of it, and checkpoint 14
// (level key 4) is recorded.
// A tap on the icon or Return in range does it, and both record: a phone has
// no Return key, and these pick-ups are where Level 2 is continued from.
class InteractionSpriteCrystalWagon2Behaviour : public Behaviour {
public:
    static constexpr int kCheckpoint = 14;

    Ref<PlayerInteractionManager> playerInteractionManager;  // scene-set; the inventory
    Ref<InteractionIconManager> interactionIconManager;      // scene-set; the range of this interactable
    Ref<SceneObject> interactionIcon;                        // scene-set; the icon's root, hidden once used

    static void Describe(TypeInfo<InteractionSpriteCrystalWagon2Behaviour>& t);

    void OnFrame() override;  // Return in range
    void OnTap() override;

    void Wagon2();
};

}  // namespace lumivar
