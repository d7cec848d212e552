/*
 * Tests how the character takes hold of a wagon, moves it and hands control back to the normal
 * PlayerController. TakeHold builds the scene and swaps the controllers: the normal one goes off,
 * the wagon one goes on, and a frame later the wagon is a child of the character. The tests then
 * press controls, run frames and read velocity, scale, animator and drag sound. The last test
 * covers two further behaviours that switch the normal controller back on.
 */
#include <gtest/gtest.h>

#include "player/player_crystal_wagon_controller.h"
#include "player/player_wagon_behaviour.h"
#include "tests/player/player_rig.h"
#include "tests/support/parts.h"

namespace lumivar {
namespace {

using testing::AddCharacter;
using testing::AddGround;
using testing::AddSound;
using testing::CharacterRig;
using testing::GameRig;
using testing::RunFrames;

// The pointers refer to objects that belong to the GameRig, which has to outlive this struct.
struct PushRig {
    CharacterRig character;
    PlayerCrystalWagonController* push;
    SceneObject* wagon;
};

// The character on the ground with a wagon 2 units to his right, taking
// hold of it while facing `facing`.
PushRig TakeHold(GameRig& game, float facing = 1.0f) {
    AddGround(game);
    CharacterRig character = AddCharacter(game, Vec3(0.0f, 1.0f, 0.0f));
    // An x scale of -1 mirrors the character, which is how he faces left.
    character.character->GetTransform().SetLocalScale(Vec3(facing, 1.0f, 1.0f));
    SceneObject& wagon = game.CreateObject("Crystal Wagon");
    wagon.GetTransform().SetPosition(Vec3(2.0f, 0.5f, 0.0f));

    game.BeginBatch();
    PlayerCrystalWagonController& push = character.character->AddComponent<PlayerCrystalWagonController>();
    push.SetEnabled(false);
    game.FinishBatch();
    push.crystalWagon = wagon.SelfRef();
    push.rb2d = character.body->SelfRef<RigidBody>();
    push.playerAnimator = character.animator->SelfRef<AnimationController>();
    push.playerCrystalWagonController = push.SelfRef<PlayerCrystalWagonController>();
    push.playerController = character.controller->SelfRef<PlayerController>();
    push.wagonDragSound = AddSound(game, "Wagon Drag").SelfRef<AudioSource>();
    RunFrames(game, 2);

    character.controller->SetEnabled(false);  // as the inventory's CarryCrystalWagon does
    // He takes hold only now, with the references set and the normal controller off, so that the
    // two don't both steer the body.
    push.SetEnabled(true);
    RunFrames(game, 1);
    return {character, &push, &wagon};
}

TEST(PlayerCrystalWagonController, PushesAndPullsAtFiveFacingRightWithTheWagonInFront) {
    struct Case {
        const char* what;
        float facingWhenTaken;
        void (PlayerCrystalWagonController::*press)();
        float speed;
    };
    const Case cases[] = {
        {"push right", 1.0f, &PlayerCrystalWagonController::PressedMoveRight, 5.0f},
        {"pull left", 1.0f, &PlayerCrystalWagonController::PressedMoveLeft, -5.0f},
        {"taken facing left, push right", -1.0f, &PlayerCrystalWagonController::PressedMoveRight, 5.0f},
        {"taken facing left, pull left", -1.0f, &PlayerCrystalWagonController::PressedMoveLeft, -5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRig game;
        PushRig rig = TakeHold(game, c.facingWhenTaken);
        EXPECT_EQ(rig.wagon->GetTransform().Parent(), &rig.character.character->GetTransform());
        EXPECT_NEAR(rig.wagon->GetTransform().Position().x, 2.0f, 1e-4f) << "taking hold keeps the wagon's place";

        (rig.push->*c.press)();
        RunFrames(game, 3);

        EXPECT_FLOAT_EQ(rig.character.body->Velocity().x, c.speed);
        // He ends up facing right even when he pulls to the left.
        EXPECT_EQ(rig.character.character->GetTransform().LocalScale(), Vec3(1.0f));
        // Being taken while facing left is the hard case: under an x scale of -1 the wagon at
        // world x 2 has local x -2, and turning him to +1 would throw it to -2, behind him. It has
        // to stay 2 units to his right.
        const float ahead = rig.wagon->GetTransform().Position().x - rig.character.character->GetTransform().Position().x;
        EXPECT_NEAR(ahead, 2.0f, 1e-3f) << "the wagon stays in front of him";
        EXPECT_FLOAT_EQ(rig.character.animator->GetFloat("Speed"), 1.0f);
        EXPECT_TRUE(rig.push->wagonDragSound->IsPlaying());
    }
}

TEST(PlayerCrystalWagonController, TheDragSoundStopsInTheFirstStepAtExactlyZeroSpeed) {
    GameRig game;
    PushRig rig = TakeHold(game);
    rig.push->PressedMoveRight();
    RunFrames(game, 3);

    // Let go of the control without the release event: he slides on a while.
    rig.push->movingRight = false;
    // Damping slows him over time instead of stopping him at once, so after one frame he is still
    // moving and the sound must go on.
    rig.character.body->SetLinearDamping(5.0f);
    RunFrames(game, 1);
    ASSERT_NE(rig.character.body->Velocity().x, 0.0f);
    EXPECT_TRUE(rig.push->wagonDragSound->IsPlaying());

    rig.character.body->SetVelocity(Vec2(0.0f, rig.character.body->Velocity().y));
    game.RunFrame(0.02);
    EXPECT_FALSE(rig.push->wagonDragSound->IsPlaying());
}

TEST(PlayerCrystalWagonController, WithoutCanMovePressesChangeNothing) {
    GameRig game;
    PushRig rig = TakeHold(game);
    rig.push->canMove = false;
    // The press is dropped and not kept for later: movingRight stays false.
    rig.push->PressedMoveRight();
    RunFrames(game, 3);
    EXPECT_FALSE(rig.push->movingRight);
    EXPECT_FLOAT_EQ(rig.character.body->Velocity().x, 0.0f);
}

TEST(PlayerCrystalWagonController, TheReleaseAnimationHandsControlBack) {
    GameRig game;
    PushRig rig = TakeHold(game);
    rig.push->PressedMoveRight();
    RunFrames(game, 3);

    // Called directly in place of the animation event. No frame runs before the checks, so the
    // sound and both controllers must change within the call.
    rig.push->EnablePlayerController();

    EXPECT_FALSE(rig.push->wagonDragSound->IsPlaying());
    EXPECT_TRUE(rig.character.controller->Enabled());
    EXPECT_FALSE(rig.push->Enabled());
}

TEST(PlayerCrystalWagonController, TheSecondWagonTakenFacingLeftKeepsItsPlace) {
    GameRig game;
    PushRig rig = TakeHold(game);
    rig.push->EnablePlayerController();
    // Lets go of the first wagon, which would otherwise go on following him as his child.
    rig.wagon->GetTransform().SetParent(nullptr, true);

    SceneObject& second = game.CreateObject("Crystal Wagon 2");
    const Vec3 place = rig.character.character->GetTransform().Position() + Vec3(2.0f, -0.5f, 0.0f);
    second.GetTransform().SetPosition(place);
    // Turned left before the second wagon is attached, which repeats the mirrored case:
    // PressedMoveRight turns him to the right, and the wagon must still be 2 units ahead.
    rig.character.character->GetTransform().SetLocalScale(Vec3(-1.0f, 1.0f, 1.0f));
    rig.push->crystalWagon = second.SelfRef();
    rig.push->SetEnabled(true);
    rig.push->AttachSecondWagon();
    rig.push->PressedMoveRight();
    game.RunFrame(0.02);

    EXPECT_NEAR(second.GetTransform().Position().x - rig.character.character->GetTransform().Position().x, 2.0f, 1e-3f);
}

TEST(PlayerWagonBehaviour, TheAnimationEventsGiveControlBack) {
    GameRig game;
    AddGround(game);
    CharacterRig character = AddCharacter(game);
    SceneObject& rig = game.CreateObject("Miner Rig");
    character.character->GetTransform().SetParent(&rig.GetTransform(), true);
    game.BeginBatch();
    PlayerWagonBehaviour& afterWagon = character.character->AddComponent<PlayerWagonBehaviour>();
    PlayerAfterPuzzle3Behaviour& afterMiner = character.character->AddComponent<PlayerAfterPuzzle3Behaviour>();
    game.FinishBatch();
    afterMiner.playerController = character.controller->SelfRef<PlayerController>();

    character.controller->SetEnabled(false);
    // Unlike afterMiner, afterWagon was given no reference to the controller and still has to
    // switch it on.
    afterWagon.EnablePlayerMovement();
    EXPECT_TRUE(character.controller->Enabled());

    character.controller->SetEnabled(false);
    // Moves the rig by 5 so that his world and local positions differ. If he kept only the local
    // position on leaving the rig, he would jump back by 5.
    rig.GetTransform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    const Vec3 place = character.character->GetTransform().Position();
    afterMiner.EnablePlayer();
    EXPECT_TRUE(character.controller->Enabled());
    EXPECT_EQ(character.character->GetTransform().Parent(), nullptr);
    EXPECT_EQ(character.character->GetTransform().Position(), place);
}

}  // namespace
}  // namespace lumivar
