#include <gtest/gtest.h>

#include "platform/core/binding.h"
#include "tests/player/player_rig.h"

namespace lumivar {
namespace {

using testing::AddBox;
using testing::AddCharacter;
using testing::AddGround;
using testing::CharacterRig;
using testing::GameRig;
using testing::kCharacterMass;
using testing::RunFrames;
using testing::RunSeconds;

// An impulse of 3500 on a body of 100 kg changes its speed by 3500 / 100 = 35 units per second.
// Dividing by the rig's constant keeps the expectation in step with the mass.
constexpr float kJumpVelocity = 3500.0f / kCharacterMass;

// A character that has settled on the ground.
CharacterRig Grounded(GameRig& game) {
    AddGround(game);
    CharacterRig rig = AddCharacter(game);
    // The default start leaves the feet 0.5 above the ground (centre at 1.5, half height 1). One
    // second covers that drop and also the early game time in which a jump would be refused.
    RunSeconds(game, 1.0);
    return rig;
}

// The rise in vertical velocity that a jump request gives, measured at once.
float JumpGain(const CharacterRig& rig) {
    // Taking the difference, with no frame run in between, keeps gravity and any earlier fall out
    // of the result, so it works for a body already in motion.
    const float before = rig.body->Velocity().y;
    rig.controller->PressedJump();
    return rig.body->Velocity().y - before;
}

TEST(PlayerController, CannotJumpBeforeTouchingAnything) {
    GameRig game;
    CharacterRig rig = AddCharacter(game, Vec3(0.0f, 50.0f, 0.0f));
    // There is no ground in this scene. With the time condition met, only the lack of a contact
    // can refuse the jump.
    RunSeconds(game, 1.5);  // falling, past the first second of game time
    EXPECT_FLOAT_EQ(JumpGain(rig), 0.0f);
    EXPECT_FALSE(rig.animator->IsTriggerSet("JumpUpwards"));
}

TEST(PlayerController, JumpsAreAtLeastOneSecondOfGameTimeApart) {
    struct Case {
        double secondsAfterFirstJump;
        bool jumps;
    };
    // 0.95 and 1.05 sit close on both sides of the one second limit, so a small shift of that
    // limit changes a result.
    const Case cases[] = {{0.5, false}, {0.95, false}, {1.05, true}, {2.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsAfterFirstJump);
        GameRig game;
        CharacterRig rig = Grounded(game);
        ASSERT_TRUE(rig.controller->canJump);

        EXPECT_NEAR(JumpGain(rig), kJumpVelocity, 0.01f);
        EXPECT_FALSE(rig.controller->canJump);
        EXPECT_TRUE(rig.animator->IsTriggerSet("JumpUpwards"));

        // Land again quickly: once off the ground, pull the body down so a
        // fresh contact begins.
        RunFrames(game, 3);
        // Even the shortest case, 0.5 seconds, must see him back on the ground, and a jump at 35
        // units per second would otherwise keep him up too long.
        rig.body->SetVelocity(Vec2(0.0f, -30.0f));
        // The three frames already run belong to the wait, so they are subtracted and the second
        // request comes at the case's full time after the first.
        RunSeconds(game, c.secondsAfterFirstJump - 3 * testing::kFrame);
        // With the landing confirmed, a refusal at 0.5 or 0.95 can only come from the time limit
        // and not from a missing contact.
        ASSERT_TRUE(rig.controller->canJump) << "landed";
        const float gain = JumpGain(rig);
        if (c.jumps) {
            EXPECT_NEAR(gain, kJumpVelocity, 0.01f);
        } else {
            EXPECT_FLOAT_EQ(gain, 0.0f);
        }
    }
}

TEST(PlayerController, AJumpFollowsTheHeldControl) {
    struct Case {
        const char* what;
        // Typed as the walking core's own member: converted to the controller's
        // type, its call trips UBSan's type check (a false report of GCC's).
        void (WalkingCore<PlayerController>::*press)();
        float facingBefore;
        float facingAfter;
        const char* trigger;
        bool sideways;
    };
    const Case cases[] = {
        {"no control: straight up, facing kept", nullptr, -1.0f, -1.0f, "JumpUpwards", false},
        {"left held", &PlayerController::PressedMoveLeft, 1.0f, -1.0f, "JumpSide", true},
        {"right held", &PlayerController::PressedMoveRight, -1.0f, 1.0f, "JumpSide", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRig game;
        CharacterRig rig = Grounded(game);
        rig.character->GetTransform().SetLocalScale(Vec3(c.facingBefore, 1.0f, 1.0f));
        if (c.press != nullptr) (rig.controller->*c.press)();

        rig.controller->DesktopJump();

        EXPECT_EQ(rig.character->GetTransform().LocalScale(), Vec3(c.facingAfter, 1.0f, 1.0f));
        EXPECT_TRUE(rig.animator->IsTriggerSet(c.trigger));
        EXPECT_EQ(rig.controller->IsJumping(), c.sideways);
        EXPECT_GT(rig.body->Velocity().y, kJumpVelocity * 0.9f);
    }
}

TEST(PlayerController, ASidewaysJumpLastsUntilAContactContinues) {
    GameRig game;
    AddGround(game);
    CharacterRig rig = AddCharacter(game, Vec3(0.0f, 30.0f, 0.0f));
    RunSeconds(game, 1.2);  // in the air, past the first second
    rig.controller->canJump = true;  // as if a contact had just begun
    rig.controller->PressedMoveLeft();
    rig.controller->PressedJump();
    // Stops the test here if no sideways jump began, because the last check would then pass
    // without showing anything.
    ASSERT_TRUE(rig.controller->isJumping);

    RunSeconds(game, 0.2);
    EXPECT_TRUE(rig.controller->isJumping) << "still in the air";
    // Six seconds leave room for the whole rise and fall, after which he rests on the ground and
    // the contact goes on.
    RunSeconds(game, 6.0);
    EXPECT_FALSE(rig.controller->isJumping) << "landed and touching";
}

TEST(PlayerController, WalksAtFifteenAndSlidesOnAfterTheRelease) {
    GameRig game;
    CharacterRig rig = Grounded(game);

    rig.controller->PressedMoveLeft();
    // The press only records the direction; the speed reaches the body while the frames run.
    RunFrames(game, 3);
    EXPECT_NEAR(rig.body->Velocity().x, -15.0f, 0.01f);
    EXPECT_EQ(rig.animator->GetFloat("Speed"), 1.0f);
    EXPECT_EQ(rig.character->GetTransform().LocalScale(), Vec3(-1.0f, 1.0f, 1.0f));

    // Right while left is still held switches at once.
    rig.controller->PressedMoveRight();
    // The two direction flags exclude each other, so the later press wins without a release in
    // between.
    EXPECT_FALSE(rig.controller->movingLeft);
    RunFrames(game, 2);
    EXPECT_NEAR(rig.body->Velocity().x, 15.0f, 0.01f);
    EXPECT_EQ(rig.character->GetTransform().LocalScale(), Vec3(1.0f, 1.0f, 1.0f));

    rig.controller->ReleasedMoveButton();
    EXPECT_FALSE(rig.controller->movingLeft);
    EXPECT_FALSE(rig.controller->movingRight);
    EXPECT_EQ(rig.animator->GetFloat("Speed"), 0.0f) << "at once";
    // The rig gives the character no friction, so nothing else slows him once the control is let
    // go.
    EXPECT_NEAR(rig.body->Velocity().x, 15.0f, 0.01f) << "the release does not brake";
    const float x = rig.character->GetTransform().Position().x;
    RunFrames(game, 3);
    // At 15 units per second, 0.3 units take only 0.02 seconds, so three frames are ample.
    EXPECT_GT(rig.character->GetTransform().Position().x, x + 0.3f) << "slides on";
}

// A press and its release within one slow frame, before any physics step:
// the tap still walks the one step a steady frame rate gives it, then stops.
TEST(PlayerController, ATapReleasedBeforeAnyPhysicsStepStillWalksOneStep) {
    GameRig game;
    CharacterRig rig = Grounded(game);
    const float x = rig.character->GetTransform().Position().x;

    rig.controller->PressedMoveRight();
    rig.controller->ReleasedMoveButton();
    RunSeconds(game, 0.03);  // one or two physics steps
    EXPECT_NEAR(rig.body->Velocity().x, 15.0f, 0.5f) << "walked, and slides on";
    EXPECT_FALSE(rig.controller->movingRight) << "released once the step walked";
    EXPECT_EQ(rig.animator->GetFloat("Speed"), 0.0f);
    EXPECT_GT(rig.character->GetTransform().Position().x, x + 0.2f);

    // A press already walked is released at once, as before.
    rig.controller->PressedMoveLeft();
    RunSeconds(game, 0.1);
    rig.controller->ReleasedMoveButton();
    EXPECT_FALSE(rig.controller->movingLeft);
}

TEST(PlayerController, WalkingIntoAWallStopsTheWalkAndBlocksJumps) {
    GameRig game;
    AddGround(game);
    AddBox(game, "Wall", "Wall", Vec3(6.0f, 5.0f, 0.0f), Vec2(1.0f, 10.0f));
    CharacterRig rig = AddCharacter(game);
    RunSeconds(game, 1.0);

    rig.controller->PressedMoveRight();
    // Without the wall, a second at 15 units per second would carry him about 15 units, well past
    // it.
    RunSeconds(game, 1.0);

    EXPECT_FALSE(rig.controller->movingRight) << "the wall cancelled the held control";
    EXPECT_FALSE(rig.controller->canJump);
    const float x = rig.character->GetTransform().Position().x;
    // The wall is centred at x = 6 and 1 wide, so its face is at 5.5. The character is half a unit
    // wide to each side, which stops his centre at 5.0.
    EXPECT_LT(x, 5.0f + 0.01f) << "stopped at the wall's face";
    // No release was sent, so standing still for this second shows that the contact itself ended
    // the walk.
    RunSeconds(game, 1.0);
    EXPECT_NEAR(rig.character->GetTransform().Position().x, x, 0.05f) << "does not move on";
    EXPECT_FLOAT_EQ(JumpGain(rig), 0.0f) << "no jump while touching the wall";

    // Pressed again, the control walks him away (the wall still reported
    // after that first step cancels nothing), and leaving it allows a jump.
    rig.controller->PressedMoveLeft();
    RunSeconds(game, 0.5);
    EXPECT_TRUE(rig.controller->movingLeft) << "still walking while the control is held";
    EXPECT_NEAR(rig.body->Velocity().x, -15.0f, 0.01f);
    EXPECT_TRUE(rig.controller->canJump);
    EXPECT_NEAR(JumpGain(rig), kJumpVelocity, 0.01f);
}

TEST(PlayerController, DisabledItKeepsTheFlagsAndTheContactsButNeitherWalksNorJumps) {
    GameRig game;
    AddGround(game);
    CharacterRig rig = AddCharacter(game, Vec3(0.0f, 4.0f, 0.0f));
    // Lets the controller run one frame before it is switched off; the next test covers one that
    // is disabled before it has run.
    RunFrames(game, 1);
    rig.controller->SetEnabled(false);

    RunSeconds(game, 2.0);  // falls and lands while disabled
    EXPECT_TRUE(rig.controller->canJump) << "the landing still counted";
    EXPECT_FLOAT_EQ(JumpGain(rig), 0.0f) << "a set piece holds him";
    EXPECT_FALSE(rig.animator->IsTriggerSet("JumpUpwards"));
    // If a refused request used up the contact, he could not jump after control returns without
    // landing again.
    EXPECT_TRUE(rig.controller->canJump) << "the refused jump spent nothing";

    rig.controller->PressedMoveRight();
    EXPECT_TRUE(rig.controller->movingRight);
    const float x = rig.character->GetTransform().Position().x;
    RunSeconds(game, 0.5);
    EXPECT_NEAR(rig.character->GetTransform().Position().x, x, 0.01f);

    rig.controller->SetEnabled(true);
    // The flag set while disabled is still there, so one step is enough to bring him to full speed
    // with no new press.
    game.RunFrame(0.02);  // exactly one physics step
    EXPECT_NEAR(rig.body->Velocity().x, 15.0f, 0.01f);
    EXPECT_NEAR(JumpGain(rig), kJumpVelocity, 0.01f);
}

TEST(PlayerController, DisabledFromTheStartItAnswersContactsAndPressesWithoutAFault) {
    GameRig game;
    AddGround(game);
    // The wall's near face is at x = 0.5, exactly where the character's right side is, and his
    // feet start at y = 0, so he touches wall and ground from the beginning.
    AddBox(game, "Wall", "Wall", Vec3(1.0f, 5.0f, 0.0f), Vec2(1.0f, 10.0f));
    game.BeginBatch();  // as a scene that hands control over later
    CharacterRig rig = AddCharacter(game, Vec3(0.0f, 1.0f, 0.0f));
    // This must come before the outer batch is finished, otherwise the controller would have been
    // enabled at its start.
    rig.controller->SetEnabled(false);
    game.FinishBatch();

    RunSeconds(game, 0.5);  // lands beside the wall: the wall contact releases the controls
    const OperationBinding press{rig.character->SelfRef(), "PressedMoveRight", {}};
    press.Invoke(game);  // the on-screen control, as a set piece leaves it bound

    EXPECT_FALSE(game.Log().Contains("MissingReference")) << ::testing::PrintToString(game.Log().Lines());
    EXPECT_TRUE(rig.controller->movingRight) << "the press reached the disabled controller";
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("Speed"), 0.0f);
}

TEST(PlayerController, NoWalkingWhileTimeIsStopped) {
    GameRig game;
    CharacterRig rig = Grounded(game);
    game.SetTimeScale(0.0f);
    rig.controller->PressedMoveRight();
    const float x = rig.character->GetTransform().Position().x;
    RunSeconds(game, 1.0);
    // Exact equality is intended: with time stopped no step may move him at all.
    EXPECT_EQ(rig.character->GetTransform().Position().x, x);
    EXPECT_NEAR(rig.body->Velocity().x, 0.0f, 0.01f);

    game.SetTimeScale(1.0f);
    // The press made while time stood still was kept, so he walks without pressing again.
    RunFrames(game, 3);
    EXPECT_NEAR(rig.body->Velocity().x, 15.0f, 0.01f);
}

}  // namespace
}  // namespace lumivar
