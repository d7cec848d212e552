/*
 * Checks how the fox runs, jumps, climbs and is kicked, by calling its controller as the on-screen
 * buttons would or by holding Space through the input system. Jumps are measured as an instant
 * change of velocity, and climbs and kicks as the velocity left after a step. Most tests need the
 * fox settled first, since a jump depends on an earlier contact and a climb on being inside a
 * wall's trigger. GroundedFox and the opening waits take care of that.
 */
#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "tests/creatures/fox_rig.h"

namespace lumivar {
namespace {

using testing::AddBox;
using testing::AddFox;
using testing::AddGround;
using testing::FoxRig;
using testing::GameRig;
using testing::kFoxMass;
using testing::RunFrames;
using testing::RunSeconds;

// An impulse changes the speed by its size divided by the mass, so the expected gain follows the
// rig's mass.
constexpr float kFoxJumpVelocity = 4500.0f / kFoxMass;
// The sign of z alone tells the facing; x and y stay at 1.
const Vec3 kFacingRight{1.0f, 1.0f, 1.0f};
const Vec3 kFacingLeft{1.0f, 1.0f, -1.0f};

// The second of running lets the fox land and rest, so the contact that allows a jump has already
// happened.
FoxRig GroundedFox(GameRig& game) {
    AddGround(game);
    FoxRig rig = AddFox(game);
    RunSeconds(game, 1.0);
    return rig;
}

// No step runs between the two readings, so gravity plays no part. A result of 0 means the press
// gave no lift, whether it was refused or kept for a climb.
float JumpGain(const FoxRig& rig) {
    const float before = rig.body->Velocity().y;
    rig.controller->PressedJump();
    return rig.body->Velocity().y - before;
}

// A step's velocity as the body reports it after the step: what was set, less one step of gravity.
constexpr float kSetThenFallen = 15.0f - 9.81f * 0.02f;

// A "FoxWall" trigger from the ground up to `height`, 4 units wide around x = 0.
void AddFoxWall(GameRig& game, float height) {
    // Centred at half its height so that it stands on y = 0: a height of 6 puts the centre at 3
    // and the top at 6.
    BoxCollider& wall = AddBox(game, "Climbable", "FoxWall", Vec3(0.0f, height / 2.0f, 0.0f), Vec2(4.0f, height));
    wall.SetTrigger(true);
}

// The key stays down across frames until it is released, so a test can tell a held Space from a
// new press.
void HoldSpace(Game& game, bool held) {
    InputSystem& input = *game.FindModule<InputSystem>();
    if (held) {
        input.PressKey(Key::Space);
    } else {
        input.ReleaseKey(Key::Space);
    }
}

TEST(FoxController, TheTurnedRigKeepsItsFullColliderWidthFacingEitherWay) {
    for (const Vec3 facing : {kFacingRight, kFacingLeft}) {
        GameRig game;
        FoxRig rig = AddFox(game);
        rig.fox->GetTransform().SetLocalScale(facing);
        RunFrames(game, 2);
        std::vector<std::vector<Vec2>> outlines;
        rig.collider->WorldOutlines(outlines);
        ASSERT_EQ(outlines.size(), 1u);
        // The extremes start far outside the scene, so the first point of the outline replaces
        // both.
        float left = 1e9f, right = -1e9f;
        for (const Vec2& p : outlines[0]) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
        EXPECT_NEAR(right - left, testing::kFoxWidth, 1e-4f);
    }
}

TEST(FoxController, RunsAtFifteenFacingByTheZOfItsScale) {
    GameRig game;
    FoxRig rig = GroundedFox(game);
    rig.controller->PressedMoveLeft();
    RunFrames(game, 3);
    EXPECT_FLOAT_EQ(rig.body->Velocity().x, -15.0f);
    EXPECT_EQ(rig.fox->GetTransform().LocalScale(), kFacingLeft);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("Speed"), 1.0f);

    rig.controller->PressedMoveRight();
    RunFrames(game, 3);
    EXPECT_FLOAT_EQ(rig.body->Velocity().x, 15.0f);
    EXPECT_EQ(rig.fox->GetTransform().LocalScale(), kFacingRight);

    rig.controller->ReleasedFoxMoveButton();
    EXPECT_FLOAT_EQ(rig.body->Velocity().x, 15.0f);  // the release leaves the velocity alone
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("Speed"), 0.0f);
}

TEST(FoxController, JumpsNeedAFreshContactAndASecondOfGameTime) {
    GameRig game;
    // There is no ground in this game, so neither fox can touch anything below it.
    AddFox(game, Vec3(0.0f, 50.0f, 0.0f));
    FoxRig falling = AddFox(game, Vec3(10.0f, 50.0f, 0.0f));
    // Longer than the one second wait between jumps, so the refusal can only be due to the missing
    // contact.
    RunSeconds(game, 1.5);
    EXPECT_FLOAT_EQ(JumpGain(falling), 0.0f) << "no contact yet";

    GameRig grounded;
    FoxRig rig = GroundedFox(grounded);
    EXPECT_NEAR(JumpGain(rig), kFoxJumpVelocity, 0.01f);
    EXPECT_TRUE(rig.animator->IsTriggerSet("Jump"));
    EXPECT_TRUE(rig.jumpSound->IsPlaying());
    EXPECT_FALSE(rig.controller->canJump);

    RunFrames(grounded, 3);
    rig.body->SetVelocity(Vec2(0.0f, -30.0f));  // down again quickly: a new contact
    RunSeconds(grounded, 0.4);
    // The new contact has armed the jump again, so the refusal on the next line comes from the
    // time limit alone. A further 0.7 s then takes the total past 1.1 s.
    ASSERT_TRUE(rig.controller->canJump);
    EXPECT_FLOAT_EQ(JumpGain(rig), 0.0f) << "within a second of the last jump";
    RunSeconds(grounded, 0.7);
    EXPECT_NEAR(JumpGain(rig), kFoxJumpVelocity, 0.01f);
}

TEST(FoxController, AnyContactReArmsTheJumpButOnlyGroundStopsIt) {
    for (const char* tag : {"Ground", "Untagged"}) {
        SCOPED_TRACE(tag);
        GameRig game;
        AddBox(game, "Floor", tag, Vec3(0.0f, -0.5f, 0.0f), Vec2(100.0f, 1.0f));
        FoxRig rig = AddFox(game);
        RunFrames(game, 5);
        EXPECT_TRUE(rig.controller->canJump);
        // Both floors allow a jump again, but only the one tagged Ground may end the jump
        // animation.
        EXPECT_EQ(rig.animator->IsTriggerSet("StopJump"), std::string(tag) == "Ground");
    }
}

TEST(FoxController, SidewaysJumpsFaceTheirWayAndMarkTheJumpUntilAContactContinues) {
    GameRig game;
    FoxRig rig = GroundedFox(game);
    rig.controller->PressedMoveLeft();
    EXPECT_NEAR(JumpGain(rig), kFoxJumpVelocity, 0.01f);
    EXPECT_TRUE(rig.controller->IsJumping());
    EXPECT_EQ(rig.fox->GetTransform().LocalScale(), kFacingLeft);
    RunSeconds(game, 2.0);  // lands and rests
    EXPECT_FALSE(rig.controller->IsJumping());
}

TEST(FoxController, HeldSpaceClimbsAWallAndLettingGoStopsTheLiftOnly) {
    GameRig game;
    AddGround(game);
    AddFoxWall(game, 30.0f);
    FoxRig rig = AddFox(game);
    RunSeconds(game, 0.5);
    ASSERT_TRUE(rig.controller->canClimbWalls);

    HoldSpace(game, true);
    RunSeconds(game, 0.2);
    // After several steps the speed still shows the loss of just one step of gravity, so the lift
    // is set anew each step.
    EXPECT_NEAR(rig.body->Velocity().y, kSetThenFallen, 1e-3f);
    EXPECT_TRUE(rig.animator->GetBool("ClimbWall"));
    EXPECT_TRUE(rig.climbSound->IsPlaying());
    RunSeconds(game, 0.2);
    EXPECT_TRUE(rig.climbSound->IsPlaying()) << "the climb sound starts again when it ends";

    HoldSpace(game, false);
    RunSeconds(game, 0.2);
    // Without the lift, 0.2 s of gravity takes off about 1.96, well over the margin of 1. The fox
    // has climbed only some 6 of the wall's 30 units, so it is still inside the trigger.
    EXPECT_LT(rig.body->Velocity().y, kSetThenFallen - 1.0f);
    EXPECT_TRUE(rig.animator->GetBool("ClimbWall"));
    EXPECT_TRUE(rig.controller->canClimbWalls);
}

TEST(FoxController, SpaceHeldOnOverTheWallsTopIsNoJumpUntilPressedAnew) {
    GameRig game;
    AddGround(game);
    AddFoxWall(game, 6.0f);
    FoxRig rig = AddFox(game);
    RunSeconds(game, 0.5);
    ASSERT_TRUE(rig.controller->canJump);

    HoldSpace(game, true);
    // At 15 units a second the 6 units take about 0.4 s, so the fox has left the trigger long
    // before this second is over.
    RunSeconds(game, 1.0);  // up the wall and past its top, Space still held
    ASSERT_FALSE(rig.controller->canClimbWalls);
    EXPECT_FALSE(rig.animator->IsTriggerSet("Jump"));
    EXPECT_TRUE(rig.controller->canJump) << "no jump was spent";
    EXPECT_LT(rig.body->Velocity().y, 15.0f) << "only the climb's speed, falling off";

    // The release must last some frames for the controller to see the key go up. The jump then
    // happens in the air, on the contact made before the climb.
    HoldSpace(game, false);
    RunSeconds(game, 0.1);
    HoldSpace(game, true);
    RunSeconds(game, 0.1);
    EXPECT_TRUE(rig.animator->IsTriggerSet("Jump")) << "pressed anew, it jumps";
    EXPECT_FALSE(rig.controller->canJump);
}

TEST(FoxController, OneJumpPressAtAWallClimbsToItsTopAndResetsThere) {
    GameRig game;
    AddGround(game);
    AddFoxWall(game, 6.0f);
    FoxRig rig = AddFox(game);
    RunSeconds(game, 0.5);

    rig.controller->PressedJump();
    EXPECT_TRUE(rig.controller->pressedMobileJump);
    // The press above already set the latch; this second one must not add any speed either.
    EXPECT_FLOAT_EQ(JumpGain(rig), 0.0f) << "a latch, not a jump";
    float highest = 0.0f;
    // Follows the height frame by frame, because the fox falls again after the top and its last
    // position would not show how far it got.
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(game, 1);
        highest = std::max(highest, rig.fox->GetTransform().Position().y);
    }
    EXPECT_GT(highest, 6.0f);  // up to the trigger's end
    EXPECT_FALSE(rig.controller->pressedMobileJump);
    EXPECT_FALSE(rig.controller->canClimbWalls);
    EXPECT_FALSE(rig.animator->GetBool("ClimbWall"));
    EXPECT_FALSE(rig.climbSound->IsPlaying());
}

TEST(FoxController, AKickedFoxFliesUpAndRightEveryStep) {
    GameRig game;
    FoxRig rig = GroundedFox(game);
    // Sends the fox left first, so a final speed of +15 shows that the kick overrides the player's
    // direction.
    rig.controller->PressedMoveLeft();
    rig.controller->foxKicked = true;
    // Ten frames of gravity would show if the kick were applied once; the speed stays that of a
    // single step.
    RunFrames(game, 10);
    EXPECT_FLOAT_EQ(rig.body->Velocity().x, 15.0f);
    EXPECT_NEAR(rig.body->Velocity().y, kSetThenFallen, 1e-3f);
}

TEST(FoxController, FootstepsPlayOneOfTheFiveClips) {
    GameRig game;
    FoxRig rig = AddFox(game);
    for (int i = 0; i < 5; ++i)
        rig.controller->footstepSounds[static_cast<size_t>(i)] = AudioClip("step " + std::to_string(i), 0.2);
    RunFrames(game, 1);
    AudioSource& steps = *rig.fox->GetComponent<AudioSource>();
    // The choice is random, so the test asks only that each of twenty calls plays a clip whose
    // name begins with the shared prefix, not which one.
    for (int i = 0; i < 20; ++i) {
        rig.controller->PlayRandomFootstepSound();
        EXPECT_TRUE(steps.IsPlaying());
        EXPECT_EQ(steps.Clip().Name().rfind("step ", 0), 0u);
    }
}

}  // namespace
}  // namespace lumivar
