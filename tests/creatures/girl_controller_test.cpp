#include <gtest/gtest.h>

#include "creatures/girl_controller.h"
#include "creatures/girl_footstep_manager.h"
#include "shell/save_keys.h"
#include "tests/player/player_rig.h"

namespace lumivar {
namespace {

using testing::AddGround;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;

constexpr float kGirlMass = 100.0f;
// A jump adds 3500 / 100 = 35 units a second to her vertical speed. Changing the mass above
// changes the expected gain with it.
constexpr float kGirlJumpVelocity = 3500.0f / kGirlMass;

// Two audio sources are kept apart: steps sits on the girl, jumpSound on a child object, so their
// start counts do not mix.
struct GirlRig {
    SceneObject* girl;
    RigidBody* body;
    AnimationController* animator;
    AudioSource* steps;
    AudioSource* jumpSound;
    GirlController* controller;
};

GirlRig AddGirl(Game& game, Vec3 position = Vec3(0.0f, 1.5f, 0.0f)) {
    game.BeginBatch();
    SceneObject& girl = game.CreateObject("Girl");
    girl.SetTag("Player");
    girl.GetTransform().SetPosition(position);
    girl.GetTransform().SetLocalScale(Vec3(0.4f, 0.4f, 0.4f));
    RigidBody& body = girl.AddComponent<RigidBody>();
    body.SetMass(kGirlMass);
    body.SetFixedRotation(true);
    BoxCollider& shape = girl.AddComponent<BoxCollider>();
    shape.SetSize(Vec2(1.0f, 2.0f));
    shape.SetFriction(0.0f);
    AnimationController& animator = girl.AddComponent<AnimationController>();
    AudioSource& steps = girl.AddComponent<AudioSource>();
    GirlController& controller = girl.AddComponent<GirlController>();
    SceneObject& jump = game.CreateObject("Jump Sound", &girl);
    AudioSource& jumpSound = jump.AddComponent<AudioSource>();
    jumpSound.SetClip(AudioClip("girl jump", 0.3));
    controller.jumpSound = jumpSound.SelfRef<AudioSource>();
    game.FinishBatch();
    return {&girl, &body, &animator, &steps, &jumpSound, &controller};
}

// She starts above the ground at y = 1.5. The second of running lets her land, which gives the
// contact a jump needs, and also lets the second between jumps pass.
GirlRig GroundedGirl(GameRig& game) {
    AddGround(game);
    GirlRig rig = AddGirl(game);
    RunSeconds(game, 1.0);
    return rig;
}

// The sign of x shows which way she faces, and the size shows whether a walk step or a side jump
// set the scale last.
Vec3 Scale(const GirlRig& rig) { return rig.girl->GetTransform().LocalScale(); }

TEST(GirlController, WalksAtTenUnitsASecondDrawnAtFourTenthsFacingHerWay) {
    struct Case {
        // Typed as the walking core's own member: converted to the controller's
        // type, its call trips UBSan's type check (a false report of GCC's).
        void (WalkingCore<GirlController>::*press)();
        float velocity;
        float facing;
    };
    const Case cases[] = {{&GirlController::PressedMoveRight, 10.0f, 1.0f},
                          {&GirlController::PressedMoveLeft, -10.0f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        GameRig game;
        GirlRig rig = GroundedGirl(game);
        (rig.controller->*c.press)();
        RunSeconds(game, 0.5);
        EXPECT_NEAR(rig.body->Velocity().x, c.velocity, 0.01f);
        EXPECT_FLOAT_EQ(rig.animator->GetFloat("Speed"), 1.0f);
        EXPECT_EQ(Scale(rig), Vec3(0.4f * c.facing, 0.4f, 0.4f));

        // Let go: the speed parameter drops, the scale stays where the last step left it.
        rig.controller->ReleasedMoveButton();
        RunFrames(game, 3);
        EXPECT_FLOAT_EQ(rig.animator->GetFloat("Speed"), 0.0f);
        EXPECT_EQ(Scale(rig), Vec3(0.4f * c.facing, 0.4f, 0.4f));

        // A tap the other way released before any physics step walks one step at her drawn size.
        rig.controller->ReleasedMoveButton();
        RunSeconds(game, 1.0);
        (rig.controller->*(c.facing > 0 ? &GirlController::PressedMoveLeft : &GirlController::PressedMoveRight))();
        rig.controller->ReleasedMoveButton();
        RunSeconds(game, 0.03);
        EXPECT_NEAR(rig.body->Velocity().x, -c.velocity, 0.5f);
        EXPECT_EQ(Scale(rig), Vec3(-0.4f * c.facing, 0.4f, 0.4f));
    }
}

TEST(GirlController, AJumpNeedsAContactAndASecondSinceTheLastAndFollowsTheHeldControl) {
    struct Case {
        const char* what;
        void (WalkingCore<GirlController>::*hold)();  // null: no control held
        bool grounded;
        double secondsAfterFirstJump;  // < 0: this is the first jump
        bool jumps;
        const char* trigger;
        Vec3 scaleAfter;
    };
    const Vec3 drawn(0.4f, 0.4f, 0.4f);
    const Case cases[] = {
        {"straight up keeps the scale", nullptr, true, -1.0, true, "JumpUpwards", drawn},
        {"right while walking", &GirlController::PressedMoveRight, true, -1.0, true, "JumpSide", Vec3(1.0f, 1.0f, 1.0f)},
        {"left while walking", &GirlController::PressedMoveLeft, true, -1.0, true, "JumpSide", Vec3(-1.0f, 1.0f, 1.0f)},
        {"in the air", nullptr, false, -1.0, false, "JumpUpwards", drawn},
        {"half a second after a jump", nullptr, true, 0.5, false, "JumpUpwards", drawn},
        {"past the second", nullptr, true, 1.1, true, "JumpUpwards", drawn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRig game;
        GirlRig rig = c.grounded ? GroundedGirl(game) : AddGirl(game, Vec3(0.0f, 80.0f, 0.0f));
        if (!c.grounded) RunSeconds(game, 1.5);
        if (c.secondsAfterFirstJump >= 0.0) {
            rig.controller->PressedJump();
            rig.animator->ResetTrigger("JumpUpwards");
            RunFrames(game, 3);
            rig.body->SetVelocity(Vec2(0.0f, -30.0f));  // back down at once for a fresh contact
            RunSeconds(game, c.secondsAfterFirstJump - 3 * testing::kFrame);
            ASSERT_TRUE(rig.controller->canJump);
        }
        if (c.hold) (rig.controller->*c.hold)();
        const int jumpsBefore = static_cast<int>(rig.jumpSound->StartCount());
        const float before = rig.body->Velocity().y;

        rig.controller->PressedJump();

        const float gain = rig.body->Velocity().y - before;
        EXPECT_NEAR(gain, c.jumps ? kGirlJumpVelocity : 0.0f, 0.01f);
        EXPECT_EQ(rig.animator->IsTriggerSet(c.trigger), c.jumps);
        EXPECT_EQ(static_cast<int>(rig.jumpSound->StartCount()) - jumpsBefore, c.jumps ? 1 : 0);
        if (!c.jumps) continue;
        EXPECT_FALSE(rig.controller->canJump);
        EXPECT_EQ(rig.controller->isJumping, c.hold != nullptr);
        EXPECT_EQ(Scale(rig), c.scaleAfter);
        // A held control draws her at 0.4 again by the frame's end.
        RunFrames(game, 1);
        if (c.hold) {
            EXPECT_EQ(Scale(rig), Vec3(0.4f * c.scaleAfter.x, 0.4f, 0.4f));
        }
    }
}

TEST(GirlController, StartingLevel4RecordsCheckpoint22) {
    struct Case {
        int unlockedBefore;
        int unlockedAfter;
    };
    // The unlocked value only goes up: 3 becomes 24, while 24 and 30 stay. The continue value is
    // different, being overwritten from 5 to 23 in all three cases.
    for (const Case c : {Case{3, 24}, Case{24, 24}, Case{30, 30}}) {
        SCOPED_TRACE(c.unlockedBefore);
        GameRig game;
        game.Prefs().SetInt(save_keys::kUnlockedCheckpoints, c.unlockedBefore);
        game.Prefs().SetInt(save_keys::kContinue, 5);
        AddGirl(game);
        RunFrames(game, 1);
        EXPECT_EQ(game.Prefs().GetInt(save_keys::kUnlockedCheckpoints), c.unlockedAfter);
        EXPECT_EQ(game.Prefs().GetInt(save_keys::kContinue), 23);
    }
}

TEST(GirlFootsteps, EveryStepPicksInsideTheGivenListAndAnEmptyListIsSilent) {
    GameRig game;
    GirlRig rig = AddGirl(game);
    GirlFootstepManager& manager = rig.girl->AddComponent<GirlFootstepManager>();
    manager.runSoundsGrass = {AudioClip("run a", 0.2), AudioClip("run b", 0.2)};
    // Cleared explicitly, so the silent case holds whatever the list contains at the start.
    manager.walkSoundsGrass.clear();
    rig.controller->footstepSounds = {AudioClip("step", 0.2)};
    RunFrames(game, 1);

    // The picks vary, so many rounds are run to give a wrong index a chance to show. Ending each
    // round on "step" means the next run clip must be newly set, as a leftover from the round
    // before cannot pass.
    for (int i = 0; i < 40; ++i) {
        manager.PlayRunFootstepSound();
        const std::string name = rig.steps->Clip().Name();
        EXPECT_TRUE(name == "run a" || name == "run b") << name;
        EXPECT_TRUE(rig.steps->IsPlaying());
        rig.controller->PlayRandomFootstepSound();
        EXPECT_EQ(rig.steps->Clip().Name(), "step");
    }

    const uint32_t starts = rig.steps->StartCount();
    manager.PlayWalkFootstepSound();
    EXPECT_EQ(rig.steps->StartCount(), starts);
    // The clip is unchanged as well: an empty list leaves the source alone instead of giving it an
    // empty clip.
    EXPECT_EQ(rig.steps->Clip().Name(), "step");
}

TEST(GirlFootsteps, AGirlWithoutAudioSourceStaysSilent) {
    GameRig game;
    SceneObject& girl = game.CreateObject("Level 1 Girl");
    game.BeginBatch();
    GirlFootstepManager& manager = girl.AddComponent<GirlFootstepManager>();
    game.FinishBatch();
    RunFrames(game, 1);
    // Both calls have to return without a source to play on. The final check confirms that none
    // was found or added.
    manager.PlayRunFootstepSound();
    manager.PlayWalkFootstepSound();
    EXPECT_FALSE(manager.girlAudioSource.Get());
}

}  // namespace
}  // namespace lumivar
