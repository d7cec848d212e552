#pragma once

#include "platform/core/game.h"

namespace lumivar {

class InteractionIconManager;

// What the interaction sprites share: each one acts when its icon is tapped
// (the icon's collider is enabled only in range) or when Return goes down
// while the character is in the range of its icon manager.

// True in the frame in which Return went down with the character in `range`.
bool ReturnPressedInRange(Game& game, const InteractionIconManager& range);

// Destroys the parent of the sprite's object: the whole interactable, its
// range and icon, at the end of the frame. Nothing when it has none left.
void DestroyInteractable(const Component& sprite);

// Destroys `item` at the end of the frame, once: an item already gone is left alone.
void DestroyPuzzleItem(Game& game, const Ref<SceneObject>& item);

// The pick-ups of Level 2 are checkpoints: the record rule for `checkpoint`,
// then "Level 2 Checkpoint" = checkpoint - 10.
void RecordLevel2Checkpoint(Game& game, int checkpoint);

}  // namespace lumivar
