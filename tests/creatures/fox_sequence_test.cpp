/*
 * Plays the scenes that hand control from the ragdoll to the fox and checks each stage.
 * MakeTransfer lays out a ragdoll, an inactive fox, the effects and a camera, then wires them into
 * a FoxSequence. The main test calls EnableFox once and from then on only runs frames, watching
 * moveFox and then scaleFox drop as the walk-in and the growth end. The order matters: the walk
 * must be over before the growth is timed, and the controller and camera are checked only after
 * both. The remaining tests cover the class-wide access and the camera offset on their own.
 */
#include <gtest/gtest.h>

#include "creatures/fox_sequence.h"
#include "tests/creatures/fox_rig.h"

namespace lumivar {
namespace {

using testing::AddFox;
using testing::AddGround;
using testing::FoxRig;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;

// Plain pointers into the scene held by a GameRig. They own nothing, so the GameRig must outlive
// them.
struct TransferRig {
    FoxRig fox;
    FoxSequence* sequence;
    CameraFollow* follow;
    SceneObject* canvas;
    SceneObject* soul;
    SceneObject* charge;
    SceneObject* trail;
    SceneObject* ragdoll;
};

// Makes objects that start switched off, so a later ActiveSelf() of true can only come from the
// sequence.
SceneObject& AddInactive(Game& game, const char* name) {
    SceneObject& object = game.CreateObject(name);
    object.SetActive(false);
    return object;
}

// The fox inactive on the ground, its controller disabled, the ragdoll lying
// further left and the camera following the ragdoll.
TransferRig MakeTransfer(GameRig& game) {
    AddGround(game);
    SceneObject& ragdoll = game.CreateObject("Ragdoll");
    ragdoll.SetTag("Ragdoll");
    ragdoll.GetTransform().SetPosition(Vec3(-10.0f, 0.5f, 0.0f));
    // The last argument leaves the controller disabled, so the tests can see the sequence enable
    // it at the end of the growth.
    FoxRig fox = AddFox(game, Vec3(0.0f, 0.3f, 0.0f), false);
    fox.fox->SetActive(false);
    SceneObject& canvas = AddInactive(game, "Fox Canvas");
    SceneObject& soul = AddInactive(game, "Soul");
    SceneObject& charge = AddInactive(game, "Charge");
    SceneObject& trail = AddInactive(game, "Trail");

    game.BeginBatch();
    SceneObject& camera = game.CreateObject("Main Camera");
    CameraFollow& follow = camera.AddComponent<CameraFollow>();
    // Player and target both start on the ragdoll. The handover has to move the two of them, and
    // each is checked.
    follow.player = ragdoll.SelfRef();
    follow.target = ragdoll.SelfRef();
    SceneObject& holder = game.CreateObject("Fox Sequence");
    FoxSequence& sequence = holder.AddComponent<FoxSequence>();
    sequence.fox = fox.fox->SelfRef();
    sequence.foxCanvas = canvas.SelfRef();
    sequence.soulEffect = soul.SelfRef();
    sequence.chargeEffect = charge.SelfRef();
    sequence.trailEffect = trail.SelfRef();
    sequence.cameraFollow = follow.SelfRef<CameraFollow>();
    game.FinishBatch();
    return {fox, &sequence, &follow, &canvas, &soul, &charge, &trail, &ragdoll};
}

TEST(FoxSequence, TheLatestSequenceIsTheClassWideOneUntilItIsGone) {
    GameRig game;
    TransferRig rig = MakeTransfer(game);
    EXPECT_EQ(FoxSequence::S(game).Get(), rig.sequence);
    // Only the class-wide access is asked after this, as rig.sequence points to a destroyed
    // component.
    game.DestroyImmediate(rig.sequence->Object());
    EXPECT_FALSE(FoxSequence::S(game));
}

TEST(FoxSequence, EnableFoxShowsASmallFoxWalkingInWithItsControls) {
    GameRig game;
    TransferRig rig = MakeTransfer(game);
    RunFrames(game, 2);
    rig.sequence->EnableFox();

    EXPECT_TRUE(rig.fox.fox->ActiveSelf());
    EXPECT_TRUE(rig.fox.fox->GetComponent<AudioListener>()->Enabled());
    EXPECT_TRUE(rig.sequence->moveFox);
    EXPECT_TRUE(rig.fox.animator->IsTriggerSet("StartWalk"));
    EXPECT_EQ(rig.fox.fox->GetTransform().LocalScale(), Vec3(0.6f));
    // MakeTransfer never sets the sequence's ragdoll field, so a match here shows that the
    // sequence found the tagged object itself.
    EXPECT_EQ(rig.sequence->ragdoll.Get(), rig.ragdoll);
    EXPECT_TRUE(rig.canvas->ActiveSelf());
}

// Runs the whole handover at 30 and at 120 frames a second with the same limits. Movement or
// growth counted per frame instead of per unit of time would miss them at one of the two rates.
TEST(FoxSequence, WalksInGrowsToExactlyFullSizeAndHandsOverAtAnyFrameRate) {
    for (const double fps : {30.0, 120.0}) {
        SCOPED_TRACE(fps);
        GameRig game;
        TransferRig rig = MakeTransfer(game);
        RunSeconds(game, 0.5, 1.0 / fps);
        rig.sequence->EnableFox();
        const float startX = rig.fox.fox->GetTransform().Position().x;
        // Held flags during the walk-in wait for the controller.
        rig.fox.controller->PressedMoveLeft();

        // The frame limit keeps a walk that never ends from hanging the test. 125 steps of 0.02
        // seconds are 2.5 seconds, about 75 frames at 30 a second and 300 at 120, well below 1000.
        for (int frame = 0; frame < 1000 && rig.sequence->moveFox; ++frame) RunFrames(game, 1, 1.0 / fps);
        EXPECT_TRUE(rig.sequence->scaleFox);
        EXPECT_TRUE(rig.fox.animator->IsTriggerSet("StopWalk"));
        // 125 steps at 7 units a second, and the step that ends the walk still moving.
        const float walked = rig.fox.fox->GetTransform().Position().x - startX;
        // 125 * 7 * 0.02 = 17.5 units. The upper limit allows two more steps of 0.14 units each,
        // plus a little rounding.
        EXPECT_GE(walked, 17.5f);
        EXPECT_LE(walked, 17.5f + 2 * 7.0f * 0.02f + 1e-3f);
        // The press made during the walk-in is kept as a flag but did not steer: the fox still
        // went right, and the controller is still off.
        EXPECT_TRUE(rig.fox.controller->movingLeft);
        EXPECT_FALSE(rig.fox.controller->Enabled());

        // Growth: the effects sit on the ragdoll and the fox every frame.
        RunFrames(game, 1, 1.0 / fps);
        EXPECT_TRUE(rig.soul->ActiveSelf() && rig.charge->ActiveSelf() && rig.trail->ActiveSelf());
        EXPECT_EQ(rig.soul->GetTransform().Position(), rig.ragdoll->GetTransform().Position());
        EXPECT_EQ(rig.charge->GetTransform().Position(), rig.fox.fox->GetTransform().Position());

        // Stays at -1 if the growth never ends within 12 seconds, which then fails the check on
        // the duration.
        double grown = -1.0;
        // One frame of growth has already run here, at most a thirtieth of a second, which the
        // half-second tolerance below absorbs.
        const double growthStart = game.GetTime().GameTime();
        while (game.GetTime().GameTime() - growthStart < 12.0) {
            RunFrames(game, 1, 1.0 / fps);
            if (!rig.sequence->scaleFox) {
                grown = game.GetTime().GameTime() - growthStart;
                break;
            }
        }
        EXPECT_NEAR(grown, 6.3, 0.5) << "about six seconds whatever the frame rate";
        EXPECT_EQ(rig.fox.fox->GetTransform().LocalScale(), Vec3(1.0f));
        EXPECT_TRUE(rig.fox.controller->Enabled());
        EXPECT_EQ(rig.follow->player.Get(), rig.fox.fox);
        EXPECT_EQ(rig.follow->target.Get(), rig.fox.fox);
        EXPECT_EQ(rig.follow->cameraOffset, Vec3(40.0f, 8.0f, 0.0f));

        // Taken on creation, the fox's parts were there for every contact of the walk-in.
        EXPECT_FALSE(game.Log().Contains("missing reference"));
        EXPECT_EQ(rig.fox.fox->GetTransform().LocalScale(), Vec3(1.0f));
    }
}

TEST(FoxSequence, TheCameraOffsetLiesInTheTurnedFoxsLocalSpace) {
    GameRig game;
    TransferRig rig = MakeTransfer(game);
    rig.fox.fox->SetActive(true);
    // Called directly, without the walk-in, so that only the offset is under test.
    rig.sequence->SnapToFox();
    // Turned a quarter about y, the fox's local x is the world's -z: the camera stands in front.
    const Vec3 goal = rig.follow->GoalPosition();
    const Vec3 fox = rig.fox.fox->GetTransform().Position();
    EXPECT_NEAR(goal.x - fox.x, 0.0f, 1e-4f);
    EXPECT_NEAR(goal.y - fox.y, 8.0f, 1e-4f);
    EXPECT_NEAR(goal.z - fox.z, -40.0f, 1e-4f);
}

}  // namespace
}  // namespace lumivar
