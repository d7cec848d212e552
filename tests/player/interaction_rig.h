/*
 * Builds what the interaction tests need: a character with an inventory on the ground, and
 * interactables that he can walk up to. The inventory rig comes first, since each interactable's
 * range keeps a reference to the character. AddInteractable links the parts common to all of them
 * and leaves the rest to the caller's function, which fills in what the given sprite type needs.
 * Tests then place him with MoveTo and act through a tap or PressReturn.
 */
#pragma once

#include <string>

#include "camera_light/lumivar_light_manager.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "player/interaction_icon_manager.h"
#include "player/player_interaction_manager.h"
#include "tests/player/player_rig.h"

namespace lumivar::testing {

// One interactable as the scenes build it: a root holding the range trigger
// with its icon manager (10 units wide, centred on `x`), the icon with its
// tap collider and the sprite behaviour S, the circle and the hint.
struct Interactable {
    // Raw pointers into the game's objects. A pick-up may remove the interactable, so they must
    // not be followed once it is gone.
    SceneObject* root;
    InteractionIconManager* range;
    SceneObject* icon;
    SpriteRenderer* iconSprite;
    BoxCollider* iconCollider;
    SceneObject* hint;
};

template <typename S, typename Wire>
Interactable AddInteractable(Game& game, const std::string& name, float x, SceneObject& character, Wire wire) {
    game.BeginBatch();
    SceneObject& root = game.CreateObject(name);
    root.GetTransform().SetPosition(Vec3(x, 0.0f, 0.0f));

    SceneObject& rangeObject = game.CreateObject("Range", &root);
    // Centred at 1.5, the height at which MoveTo puts the character. With a height of 4 the box
    // spans -0.5 to 3.5, and with a width of 10 it reaches 5 units to each side.
    rangeObject.GetTransform().SetLocalPosition(Vec3(0.0f, 1.5f, 0.0f));
    BoxCollider& rangeTrigger = rangeObject.AddComponent<BoxCollider>();
    rangeTrigger.SetSize(Vec2(10.0f, 4.0f));
    rangeTrigger.SetTrigger(true);
    InteractionIconManager& range = rangeObject.AddComponent<InteractionIconManager>();

    SceneObject& icon = game.CreateObject("Icon", &root);
    // At a height of 6 the icon's centre lies above the range box, which ends at 3.5, so a tap
    // there is not aimed at the range trigger.
    icon.GetTransform().SetLocalPosition(Vec3(0.0f, 6.0f, 0.0f));
    SpriteRenderer& iconSprite = icon.AddComponent<SpriteRenderer>();
    BoxCollider& iconCollider = icon.AddComponent<BoxCollider>();
    iconCollider.SetTrigger(true);
    S& sprite = icon.AddComponent<S>();
    sprite.interactionIconManager = range.SelfRef<InteractionIconManager>();

    SceneObject& circle = game.CreateObject("Circle", &root);
    SceneObject& hint = game.CreateObject("Hint", &root);
    hint.SetActive(false);

    range.interactionSprite = iconSprite.SelfRef<SpriteRenderer>();
    range.movingCircle = circle.AddComponent<SpriteRenderer>().SelfRef<SpriteRenderer>();
    range.enterSign = hint.SelfRef();
    range.player = character.SelfRef();
    // The caller's links are made before the batch ends, together with the common ones. S must
    // have an interactionIconManager member, and wire must accept an S&.
    wire(sprite);
    game.FinishBatch();
    return {&root, &range, &icon, &iconSprite, &iconCollider, &hint};
}

// The character without gravity, with his darkness counter and the inventory
// (its carried items inactive children of his), on the ground at x = 0.
struct InventoryRig {
    CharacterRig character;
    PlayerInteractionManager* inventory;
    LumivarLightManager* counter;
};

inline InventoryRig AddInventoryRig(Game& game) {
    AddGround(game);
    CharacterRig character = AddCharacter(game);
    // Keeps him at the height MoveTo gives him, so he does not sink out of a range during the
    // frames a test runs.
    character.body->SetGravityScale(0.0f);
    SceneObject& owner = *character.character;
    game.BeginBatch();
    LumivarLightManager& counter = owner.AddComponent<LumivarLightManager>();
    counter.SetEnabled(false);  // no light to fade here
    SceneObject& managerObject = game.CreateObject("PlayerInteractionManager");
    PlayerInteractionManager& inventory = managerObject.AddComponent<PlayerInteractionManager>();
    inventory.player = owner.SelfRef();
    inventory.playerAnimator = character.animator->SelfRef<AnimationController>();
    inventory.playerController = character.controller->SelfRef<PlayerController>();
    // The array holds the addresses of the inventory's references, so the loop fills the members
    // themselves. Its order decides the names: the torch becomes "Carried 0" and the generator's
    // power "Carried 6".
    Ref<SceneObject>* carried[] = {&inventory.playerTorch,     &inventory.playerBerry,  &inventory.playerPliers,
                                   &inventory.playerGenerator, &inventory.playerBranch, &inventory.playerSword,
                                   &inventory.generatorPower};
    int index = 0;
    for (Ref<SceneObject>* item : carried) {
        SceneObject& object = game.CreateObject("Carried " + std::to_string(index++), &owner);
        object.SetActive(false);
        *item = object.SelfRef();
    }
    game.FinishBatch();
    return {character, &inventory, &counter};
}

inline void PressReturn(Game& game) {
    InputSystem* input = game.FindModule<InputSystem>();
    // The key is down for one frame and released in the next, so a second call counts as a new
    // press. The call therefore moves the game on by two frames, which tests with tight timing
    // must allow for.
    input->PressKey(Key::Return);
    game.RunFrame(kFrame);
    input->ReleaseKey(Key::Return);
    game.RunFrame(kFrame);
}

inline void MoveTo(CharacterRig& character, float x) {
    // This only sets the position. The range learns of the overlap when frames run, so callers run
    // two or three before they check or act.
    character.character->GetTransform().SetPosition(Vec3(x, 1.5f, 0.0f));
}

}  // namespace lumivar::testing
