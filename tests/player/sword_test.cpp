/*
 * Checks the sword from key press to broken barricade. MakeSword builds a character with a hidden
 * sword, and PressOnce feeds the input that SwordController turns into swings, which are counted
 * by how often the swing sound starts. SwordTrigger's methods, called directly here in place of
 * animation events, switch the blade's collider on and off, end a boss throw and hand control back
 * to the player. The sword must be made active before a press can count.
 */
#include <gtest/gtest.h>

#include "creatures/boss_trigger.h"
#include "platform/input/input_system.h"
#include "player/sword_controller.h"
#include "player/sword_trigger.h"
#include "props/destructable_object_controller.h"
#include "tests/player/player_rig.h"

namespace lumivar {
namespace {

using testing::AddCharacter;
using testing::AddGround;
using testing::CharacterRig;
using testing::GameRig;
using testing::kFrame;
using testing::RunFrames;
using testing::RunSeconds;

// The character with the sword in his hand (inactive until shown), its swing
// sound on the sword, its hit collider on a child, tagged "Sword", off.
struct SwordRig {
    CharacterRig character;
    SceneObject* sword;
    SwordController* controller;
    AudioSource* swing;
    BoxCollider* hit;
    SwordTrigger* events;
};

// Builds the rig on a fresh game. The character has to exist before the sword, which becomes his
// child and refers to his animator; SwordTrigger goes on the character rather than on the sword.
SwordRig MakeSword(GameRig& game) {
    SwordRig rig{};
    AddGround(game);
    rig.character = AddCharacter(game);
    game.BeginBatch();
    SceneObject& sword = game.CreateObject("Sword", rig.character.character);
    // Hidden before its components are added, so the controller does not start its half-second
    // wait until a test shows the sword.
    sword.SetActive(false);
    AudioSource& swing = sword.AddComponent<AudioSource>();
    swing.SetClip(AudioClip("swing", 0.3));
    SwordController& controller = sword.AddComponent<SwordController>();
    controller.playerAnimator = rig.character.animator->SelfRef<AnimationController>();
    SceneObject& blade = game.CreateObject("Blade", &sword);
    blade.SetTag("Sword");
    blade.GetTransform().SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
    BoxCollider& hit = blade.AddComponent<BoxCollider>();
    hit.SetSize(Vec2(1.0f, 0.3f));
    hit.SetTrigger(true);
    // Off until EnableSwordTrigger is called, so holding the sword against something does not
    // count as a hit.
    hit.SetEnabled(false);
    SwordTrigger& events = rig.character.character->AddComponent<SwordTrigger>();
    events.swordCollider = hit.SelfRef<Collider>();
    events.playerController = rig.character.controller->SelfRef<PlayerController>();
    game.FinishBatch();
    rig.sword = &sword;
    rig.controller = &controller;
    rig.swing = &swing;
    rig.hit = &hit;
    rig.events = &events;
    return rig;
}

enum class Press { Return, Pointer, Both };

// One frame with the press held, then one with it let go.
void PressOnce(Game& game, Press press) {
    InputSystem& input = *game.FindModule<InputSystem>();
    if (press != Press::Pointer) input.PressKey(Key::Return);
    if (press != Press::Return) input.PointerButtonDown(kMousePointer);
    game.RunFrame(kFrame);
    // Both are let go whatever was pressed, so no input is left held for the next call.
    input.ReleaseKey(Key::Return);
    input.PointerButtonUp(kMousePointer);
    game.RunFrame(kFrame);
}

TEST(SwordController, SwingsOncePerPressOnlyHalfASecondAfterItIsShown) {
    GameRig game;
    SwordRig rig = MakeSword(game);
    RunFrames(game, 2);
    PressOnce(game, Press::Return);
    EXPECT_EQ(rig.swing->StartCount(), 0u) << "no sword in hand, no swing";

    rig.sword->SetActive(true);
    RunSeconds(game, 0.4);
    PressOnce(game, Press::Pointer);
    EXPECT_EQ(rig.swing->StartCount(), 0u) << "pressed within 0.5 s of the sword appearing";
    EXPECT_FALSE(rig.controller->canHit);

    // Now more than 0.6 s after the sword appeared. The early press must not have been kept for
    // later, or the first count below would be 2 instead of 1.
    RunSeconds(game, 0.2);
    EXPECT_TRUE(rig.controller->canHit);
    const struct {
        Press press;
        unsigned swingsAfter;
    } presses[] = {{Press::Return, 1}, {Press::Pointer, 2}, {Press::Both, 3}, {Press::Pointer, 4}};
    for (const auto& p : presses) {
        PressOnce(game, p.press);
        EXPECT_EQ(rig.swing->StartCount(), p.swingsAfter);
    }
    EXPECT_TRUE(rig.character.animator->IsTriggerSet("Attack"));
}

TEST(SwordController, HiddenAgainItStopsSwingingAndShownAgainItCanAtOnce) {
    GameRig game;
    SwordRig rig = MakeSword(game);
    rig.sword->SetActive(true);
    RunSeconds(game, 0.6);
    rig.sword->SetActive(false);
    PressOnce(game, Press::Return);
    EXPECT_EQ(rig.swing->StartCount(), 0u);
    // The press follows at once, with no new half-second wait, because canHit stayed true while
    // the sword was hidden. The press made while it was hidden must not add a swing either, so the
    // total is 1.
    rig.sword->SetActive(true);
    PressOnce(game, Press::Return);
    EXPECT_EQ(rig.swing->StartCount(), 1u) << "canHit is never cleared";
}

TEST(SwordTrigger, TheBarricadeBreaksOnlyWhileTheSwingHasTheColliderOn) {
    GameRig game;
    SwordRig rig = MakeSword(game);
    game.BeginBatch();
    SceneObject& barricade = game.CreateObject("Barricade");
    // The zone covers x from 1 to 2 and y from 0 to 3, while the blade reaches from 0.5 to 1.5
    // along x from the sword, so they overlap without the character having to move.
    barricade.GetTransform().SetPosition(Vec3(1.5f, 1.5f, 0.0f));
    BoxCollider& zone = barricade.AddComponent<BoxCollider>();
    zone.SetSize(Vec2(1.0f, 3.0f));
    zone.SetTrigger(true);
    barricade.AddComponent<AudioSource>().SetClip(AudioClip("break", 0.5));
    DestructableObjectController& breakable = barricade.AddComponent<DestructableObjectController>();
    SceneObject& piece = game.CreateObject("Plank");
    // The plank spans y from 4 to 6, above the zone, and starts kinematic; its turning dynamic is
    // the sign that the barricade broke.
    piece.GetTransform().SetPosition(Vec3(1.5f, 5.0f, 0.0f));
    RigidBody& plank = piece.AddComponent<RigidBody>();
    plank.SetBodyType(BodyType::Kinematic);
    piece.AddComponent<BoxCollider>().SetSize(Vec2(0.3f, 2.0f));
    breakable.destructableRBs = {plank.SelfRef<RigidBody>()};
    breakable.rbToPush = plank.SelfRef<RigidBody>();
    breakable.playerCollider = rig.character.character->GetComponent<BoxCollider>()->SelfRef<Collider>();
    breakable.playerBodyCollider = breakable.playerCollider;
    game.FinishBatch();
    rig.sword->SetActive(true);
    RunSeconds(game, 0.3);
    EXPECT_FALSE(plank.IsDynamic()) << "the blade overlaps, but its collider is off";

    rig.events->EnableSwordTrigger();
    // The blade already lies in the zone, so switching its collider on has to count as entering.
    // The frames give physics time to report it.
    RunFrames(game, 3);
    EXPECT_TRUE(plank.IsDynamic());
    rig.events->DisableSwordTrigger();
    EXPECT_FALSE(rig.hit->Enabled());
}

TEST(SwordTrigger, AnimationEventsEndTheThrowAndGiveControlBack) {
    GameRig game;
    SwordRig rig = MakeSword(game);
    game.BeginBatch();
    BossTrigger& boss = game.CreateObject("Boss Trigger").AddComponent<BossTrigger>();
    rig.events->bossTrigger = boss.SelfRef<BossTrigger>();
    game.FinishBatch();
    boss.throwPlayer = true;
    rig.character.controller->SetEnabled(false);
    // No frame runs after these calls, so both effects must come from the calls themselves and not
    // from a later update.
    rig.events->StopPuzzle6ShockWave();
    rig.events->EnablePlayerController();
    EXPECT_FALSE(boss.throwPlayer);
    EXPECT_TRUE(rig.character.controller->Enabled());
}

}  // namespace
}  // namespace lumivar
